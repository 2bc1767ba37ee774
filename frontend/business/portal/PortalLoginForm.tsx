import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { checkFields, CreatePortalAccountRequest, inputLimits } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { useFailureNotice } from "./useFailureNotice.js";

export interface LoginDraft {
  email: string;
  displayName: string;
  password: string;
}

export interface PortalLoginFormProps {
  relationshipId: string;
  /** The company the login is for, named at the head of the form. */
  companyName: string;
  /** What was typed; it outlives the form until the login is created. */
  draft: LoginDraft;
  onDraft(draft: LoginDraft): void;
  onNotice(text: string): void;
  onCreated(): void;
  onCancel(): void;
}

const MIN_PASSWORD = 8;

/**
 * A login for one client company. The first password stays in the section's memory while the
 * form is closed and opened again, and goes nowhere but the creating request.
 */
export function PortalLoginForm({ relationshipId, companyName, draft, onDraft, onNotice, onCreated, onCancel }: PortalLoginFormProps) {
  const { password } = draft;
  const [shown, setShown] = useState(false);
  const creation = useWrite();
  useFailureNotice(creation.error, onNotice);
  const email = draft.email.trim();
  const displayName = draft.displayName.trim();
  const ready = email !== "" && displayName !== "" && password.length >= MIN_PASSWORD;

  const create = async () => {
    const { shape } = CreatePortalAccountRequest;
    const send = (api: ApiClient) => {
      checkFields([["Their email", shape.email, email], ["Their name", shape.displayName, displayName], ["First password", shape.password, password]]);
      return api.createPortalAccount({ relationshipId, email, displayName, password });
    };
    const created = await creation.run(true, send, { fallback: "Could not create the login" });
    if (!created.done) return;
    onNotice(`Login created for ${email}. Hand over the first password yourself — Zarim does not email it.`);
    onCreated();
  };

  return (
    <div className="inline-form" role="group" aria-label={`New login for ${companyName}`}>
      <h4 className="inline-form-title">New login for {companyName}</h4>
      <div className="inline-form-row">
        <input aria-label="Their email" placeholder="Their email" type="email" value={draft.email} {...inputLimits(CreatePortalAccountRequest.shape.email)} onChange={(event) => onDraft({ ...draft, email: event.target.value })} />
        <input
          aria-label="Their name"
          placeholder="Their name"
          value={draft.displayName}
          {...inputLimits(CreatePortalAccountRequest.shape.displayName)}
          onChange={(event) => onDraft({ ...draft, displayName: event.target.value })}
        />
        <input
          aria-label="First password"
          className="portal-password"
          placeholder="First password (they can change it)"
          type={shown ? "text" : "password"}
          autoComplete="new-password"
          value={password}
          {...inputLimits(CreatePortalAccountRequest.shape.password)}
          onChange={(event) => onDraft({ ...draft, password: event.target.value })}
        />
      </div>
      <div className="inline-form-actions">
        <WriteButton className="btn btn-primary" busy={creation.running !== null} busyLabel="Creating…" disabled={!ready} onClick={() => void create()}>
          Create login
        </WriteButton>
        <button type="button" className="btn btn-ghost" aria-pressed={shown} onClick={() => setShown(!shown)}>
          {shown ? "Hide password" : "Show password"}
        </button>
        <button type="button" className="btn btn-ghost" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </div>
  );
}
