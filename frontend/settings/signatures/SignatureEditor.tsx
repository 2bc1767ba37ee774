import { useRef } from "react";
import type { Mailbox, SignatureUse } from "../../core/contract/index.js";
import { sanitizeSignatureHtml } from "../../mail/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { MailboxChoice } from "../mail/MailboxChoice.js";
import { insertPlaceholder, renderSignature, type SignatureForm, type SignatureValues } from "./signatureText.js";

interface Props {
  form: SignatureForm;
  onChange(form: SignatureForm): void;
  variables: readonly string[];
  mailboxes: readonly Mailbox[];
  values: SignatureValues;
  busy: boolean;
  onSave(): void;
  onNew(): void;
}

const uses: [SignatureUse, string][] = [
  ["both", "New messages and replies"],
  ["new", "New messages only"],
  ["reply", "Replies only"],
];

/** The form that writes one company signature, with its variables to insert and a live preview signed as the user. */
export function SignatureEditor({ form, onChange, variables, mailboxes, values, busy, onSave, onNew }: Props) {
  const box = useRef<HTMLTextAreaElement>(null);
  const editing = form.id !== null;

  function insert(name: string) {
    const area = box.current;
    if (!area) {
      onChange({ ...form, contentHtml: `${form.contentHtml}{{${name}}}` });
      return;
    }
    const { frame, caret } = insertPlaceholder(form.contentHtml, name, area.selectionStart, area.selectionEnd);
    onChange({ ...form, contentHtml: frame });
    requestAnimationFrame(() => {
      area.focus();
      area.setSelectionRange(caret, caret);
    });
  }

  return (
    <form
      className="set-form"
      onSubmit={(event) => {
        event.preventDefault();
        onSave();
      }}
    >
      <h2>{editing ? "Edit signature" : "New signature"}</h2>
      <label className="field">
        <span>Name</span>
        <input value={form.name} placeholder="Name this signature" onChange={(event) => onChange({ ...form, name: event.target.value })} />
      </label>
      <div className="grid-two">
        <MailboxChoice mailboxes={mailboxes} value={form.mailboxId} onChange={(mailboxId) => onChange({ ...form, mailboxId })} />
        <label className="field">
          <span>Use it for</span>
          <select value={form.useFor} onChange={(event) => onChange({ ...form, useFor: event.target.value as SignatureUse })}>
            {uses.map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </select>
        </label>
      </div>
      <label className="field">
        <span>HTML</span>
        <textarea
          ref={box}
          className="signature-html"
          rows={8}
          spellCheck={false}
          value={form.contentHtml}
          onChange={(event) => onChange({ ...form, contentHtml: event.target.value })}
        />
      </label>
      {variables.length > 0 && (
        <div className="set-chip-row">
          {variables.map((name) => (
            <button key={name} type="button" className="set-chip" title={`Insert {{${name}}}`} onClick={() => insert(name)}>
              <Icon name="plus" size={12} />
              {name}
            </button>
          ))}
        </div>
      )}
      <label className="field">
        <span>Legal disclaimer</span>
        <textarea
          rows={3}
          value={form.legalDisclaimer}
          placeholder="Appended to every message that uses this signature"
          onChange={(event) => onChange({ ...form, legalDisclaimer: event.target.value })}
        />
      </label>
      <label className="checkbox-row">
        <input type="checkbox" checked={form.isDefault} onChange={(event) => onChange({ ...form, isDefault: event.target.checked })} />
        Use this by default
      </label>
      <label className="checkbox-row">
        <input
          type="checkbox"
          checked={form.allowPersonalLine}
          onChange={(event) => onChange({ ...form, allowPersonalLine: event.target.checked })}
        />
        Let people add one personal line inside this frame
      </label>
      <div className="signature-preview-block">
        <span className="muted small">Preview, signed as you</span>
        <div
          className="signature-preview"
          data-testid="signature-form-preview"
          dangerouslySetInnerHTML={{ __html: sanitizeSignatureHtml(renderSignature(form.contentHtml, values)) }}
        />
      </div>
      <div className="set-inline-actions">
        <button type="submit" className="btn-primary" disabled={busy}>
          {editing ? "Save changes" : "Create signature"}
        </button>
        {editing && (
          <button type="button" className="link-button" onClick={onNew}>
            New signature
          </button>
        )}
      </div>
    </form>
  );
}
