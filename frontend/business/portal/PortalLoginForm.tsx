import { useState } from "react";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { useFailureNotice } from "./useFailureNotice.js";

export interface LoginDraft {
  email: string;
  displayName: string;
}

export interface PortalLoginFormProps {
  relationshipId: string;
  /** The address and name typed; they outlive the form, the password does not. */
  draft: LoginDraft;
  onDraft(draft: LoginDraft): void;
  onNotice(text: string): void;
  onCreated(): void;
  onCancel(): void;
}

const MIN_PASSWORD = 8;

/**
 * A login for one client company. The first password is held by this form alone, so it is gone
 * once the form closes, and goes nowhere but the creating request.
 */
export function PortalLoginForm({ relationshipId, draft, onDraft, onNotice, onCreated, onCancel }: PortalLoginFormProps) {
  const [password, setPassword] = useState("");
  const [shown, setShown] = useState(false);
  const creation = useWrite();
  useFailureNotice(creation.error, onNotice);
  const email = draft.email.trim();
  const displayName = draft.displayName.trim();
  const ready = email !== "" && displayName !== "" && password.length >= MIN_PASSWORD;

  const create = async () => {
    const created = await creation.run(true, (api) => api.createPortalAccount({ relationshipId, email, displayName, password }), {
      fallback: "Could not create the login",
    });
    if (!created.done) return;
    onNotice(`Login created for ${email}. Hand over the first password yourself — Zarim does not email it.`);
    onCreated();
  };

  return (
    <div className="inline-form">
      <div className="inline-form-row">
        <input aria-label="Their email" placeholder="Their email" value={draft.email} onChange={(event) => onDraft({ ...draft, email: event.target.value })} />
        <input
          aria-label="Their name"
          placeholder="Their name"
          value={draft.displayName}
          onChange={(event) => onDraft({ ...draft, displayName: event.target.value })}
        />
        <input
          aria-label="First password"
          placeholder="First password (they can change it)"
          type={shown ? "text" : "password"}
          autoComplete="new-password"
          value={password}
          onChange={(event) => setPassword(event.target.value)}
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
