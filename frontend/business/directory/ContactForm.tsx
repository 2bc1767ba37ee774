import type { FormEvent, ReactNode } from "react";
import { FailureLine } from "../../shell/FailureLine.js";
import { type Refusal, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { lookupText, pickPerson, type ContactDraft, type SuggestField } from "./contactDraft.js";
import { PeopleSuggestList } from "./PeopleSuggestList.js";
import type { PeopleSuggestions } from "./usePeopleSuggestions.js";

type TextField = "displayName" | "company" | "roleTitle" | "phone";

export interface ContactFormProps {
  draft: ContactDraft;
  onChange: (draft: ContactDraft) => void;
  levels: readonly { id: string; name: string }[];
  administrator: boolean;
  busy: boolean;
  /** Why the last save did not go through, said beside what was typed and at the fields it names. */
  refusal: Refusal | null;
  suggestions: PeopleSuggestions;
  onSubmit: () => void;
  onCancel: () => void;
}

/** The panel that makes or edits one contact, with people from mail offered while typing. */
export function ContactForm({ draft, onChange, levels, administrator, busy, refusal, suggestions, onSubmit, onCancel }: ContactFormProps) {
  const editing = draft.id !== undefined;
  const { textId, marks } = useRefusalMarks(refusal);

  const change = (next: ContactDraft, field?: SuggestField) => {
    onChange(next);
    if (field) suggestions.typed(field, editing ? null : lookupText(field, next));
  };
  const suggestUnder = (field: SuggestField): ReactNode =>
    suggestions.field === field && (
      <PeopleSuggestList
        people={suggestions.people}
        onPick={(person) => {
          onChange(pickPerson(draft, person, field));
          suggestions.clear();
        }}
      />
    );
  const text = (name: TextField, label: string, placeholder: string, field?: SuggestField) => (
    <div className={field ? "field has-suggest" : "field"}>
      <span>{label}</span>
      <input
        aria-label={label}
        {...marks(name)}
        placeholder={placeholder || undefined}
        autoFocus={name === "displayName"}
        value={draft[name]}
        onChange={(event) => change({ ...draft, [name]: event.target.value }, field)}
        onBlur={field ? suggestions.blurred : undefined}
      />
      {field && suggestUnder(field)}
    </div>
  );

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!busy && draft.displayName.trim()) onSubmit();
  };

  return (
    <form className="panel" aria-label={editing ? "Edit contact" : "New contact"} onSubmit={submit}>
      <div className="panel-head">
        <h2>{editing ? "Edit contact" : "New contact"}</h2>
      </div>
      <div className="grid-two">
        {text("displayName", "Name", "Start typing — people from your mail appear here", "name")}
        {text("company", "Company", "Company name")}
        {text("roleTitle", "Role", "Role or department")}
        {text("phone", "Phone", "")}
      </div>
      <div className="field has-suggest">
        <span>Email addresses</span>
        <input
          aria-label="Email addresses"
          {...marks("emails")}
          placeholder="anna@example.com, anna.berg@example.org"
          value={draft.emails}
          onChange={(event) => change({ ...draft, emails: event.target.value }, "emails")}
          onBlur={suggestions.blurred}
        />
        {suggestUnder("emails")}
        <span className="muted small">Separate several with a comma. The first is the primary one.</span>
      </div>
      {levels.length > 0 && (
        <label className="field">
          <span>Where they sit</span>
          <select value={draft.hierarchyNodeId} onChange={(event) => onChange({ ...draft, hierarchyNodeId: event.target.value })}>
            <option value="">Nowhere in particular</option>
            {levels.map((level) => (
              <option key={level.id} value={level.id}>
                {level.name}
              </option>
            ))}
          </select>
        </label>
      )}
      <label className="field">
        <span>Notes</span>
        <textarea rows={3} value={draft.notes} onChange={(event) => onChange({ ...draft, notes: event.target.value })} />
      </label>
      <label className="field checkbox">
        <input type="checkbox" checked={draft.shareWithCompany} onChange={(event) => onChange({ ...draft, shareWithCompany: event.target.checked })} />
        <span>
          Add to the company directory
          {!administrator && " — an Owner or Admin will review it first"}
        </span>
      </label>
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="inline-form-actions">
        <WriteButton type="submit" className="btn btn-primary" busy={busy} disabled={!draft.displayName.trim()}>
          {editing ? "Save changes" : "Create contact"}
        </WriteButton>
        <button type="button" className="link-button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
