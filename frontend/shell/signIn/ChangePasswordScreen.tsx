import { useState, type FormEvent } from "react";
import { passwordLimits, validatePassword } from "../../core/identity/identityRules.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { AuthCard } from "./AuthCard.js";
import { PasswordField } from "./PasswordField.js";
import { FailureLine } from "../FailureLine.js";

const limits = passwordLimits.newPassword;
const MIN_LENGTH = limits.minLength;

export function ChangePasswordScreen() {
  const username = useSessionStore((state) => state.bootstrap?.user.username ?? "");
  const sessionError = useSessionStore((state) => state.error);
  const signOut = useSessionStore((state) => state.signOut);
  const [password, setPassword] = useState("");
  const [repeat, setRepeat] = useState("");
  const [shown, setShown] = useState(false);
  // A flag of its own rather than useWrite, which brings the whole API client into the first screen.
  const [saving, setSaving] = useState(false);
  const [localError, setLocalError] = useState<string | null>(null);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    setLocalError(null);
    const session = useSessionStore.getState();
    session.clearError();
    const checked = validatePassword(password, MIN_LENGTH);
    if (!checked.ok) {
      setLocalError(checked.message);
      return;
    }
    if (repeat !== password) {
      setLocalError("Those two passwords are not the same.");
      return;
    }
    setSaving(true);
    try {
      await session.changePassword(password);
    } catch {
      // The store shows the refusal in its error.
    } finally {
      setSaving(false);
    }
  }

  const error = localError ?? sessionError;
  return (
    <AuthCard>
      <h1>Choose your password</h1>
      <p className="auth-sub">
        You are signed in as <strong>{username}</strong> with the password your workspace owner gave you. Replace it with one
        only you know.
      </p>
      <form className="auth-form" onSubmit={(event) => void submit(event)}>
        <PasswordField
          label="New password"
          value={password}
          onChange={setPassword}
          shown={shown}
          onToggle={() => setShown(!shown)}
          autoComplete="new-password"
          limits={limits}
          autoFocus
        />
        <label className="field">
          <span>Again, to be sure</span>
          <input
            type={shown ? "text" : "password"}
            value={repeat}
            onChange={(event) => setRepeat(event.target.value)}
            autoComplete="new-password"
            maxLength={limits.maxLength}
            required
          />
        </label>
        <p className="muted small">{`At least ${MIN_LENGTH} characters.`}</p>
        <FailureLine text={error} />
        <button type="submit" className="btn-primary btn-block" disabled={saving}>
          {saving ? "Saving…" : "Save and continue"}
        </button>
      </form>
      <button type="button" className="link-button" onClick={() => void signOut()}>
        Sign out instead
      </button>
    </AuthCard>
  );
}
