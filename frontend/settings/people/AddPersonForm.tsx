import { useState, type FormEvent } from "react";
import { CreateMemberRequest, inputLimits } from "../../core/contract/index.js";
import { validateLocalName } from "../../core/identity/identityRules.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { SettingsFlag, SettingsOptionCards, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { CredentialHandout } from "./CredentialHandout.js";
import { generateFirstPassword } from "./firstPassword.js";
import { useUsernameCheck } from "./useUsernameCheck.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface AddPersonProps {
  /** The workspace's sign-in prefix; empty when it has none. */
  prefix: string;
  isOwner: boolean;
  onClose: () => void;
}

type NewRole = "MEMBER" | "ADMIN";

const fields = CreateMemberRequest.shape;
const limits = { name: inputLimits(fields.displayName), localName: inputLimits(fields.localName), password: inputLimits(fields.temporaryPassword) };

/** The sign-in name as the service stores it: the prefix and the local name, in lower case. */
const storedUsername = (prefix: string, localName: string) => `${prefix.trim()}-${localName.trim()}`.toLowerCase();

/** Creates one login: name, local name (checked while typing), role and a first password to hand over. */
export function AddPersonForm({ prefix, isOwner, onClose }: AddPersonProps) {
  const [localName, setLocalName] = useState("");
  const [name, setName] = useState("");
  const [role, setRole] = useState<NewRole>("MEMBER");
  // Held only here: never logged, cached or stored, and emptied once the account exists.
  const [password, setPassword] = useState(generateFirstPassword);
  // A local name the rules refuse; else the create's failure.
  const [invalid, setInvalid] = useState<string | null>(null);
  const write = useWrite();
  const error = invalid ?? write.error;
  const [created, setCreated] = useState<{ username: string; password: string } | null>(null);
  const check = useUsernameCheck();

  const shownPrefix = prefix.trim().toLowerCase();
  const signInName = storedUsername(prefix, localName);
  const taken = check.answer !== null && !check.answer.available;

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (!name || !localName || password.length < (limits.password.minLength ?? 0)) return;
    const valid = validateLocalName(localName);
    setInvalid(valid.ok ? null : valid.message);
    if (!valid.ok) return;
    const sent = password;
    const body = { localName: valid.value, displayName: name.trim(), role: isOwner ? role : "MEMBER", temporaryPassword: sent };
    // The host's list of accounts reads the members again once the account exists.
    const outcome = await write.run(true, (api) => api.createMember(body), { fallback: "Could not create that account" });
    if (!outcome.done) return;
    setCreated({ username: outcome.value.username, password: sent });
    setPassword("");
  }

  if (created) {
    return (
      <CredentialHandout title="Account created" username={created.username} password={created.password} note="this password is shown only now." onDone={onClose} />
    );
  }

  return (
    <SettingsPanel
      title="Add a person"
      icon="plus"
      blurb="You set the first password and hand it over. Zarim makes them replace it the first time they sign in."
      action={
        <button type="button" className="link-button" onClick={onClose}>
          Cancel
        </button>
      }
    >
      <FailureLine text={error} />
      <form className="set-form" onSubmit={(event) => void submit(event)}>
        <div className="set-field-row">
          <label className="field">
            <span>Name</span>
            <input required placeholder="Full name" value={name} {...limits.name} onChange={(event) => setName(event.target.value)} />
          </label>
          <LengthCounter value={name} max={limits.name.maxLength} />
          <label className="field">
            <span>Username</span>
            <span className="prefixed-input">
              <span className="prefix-chip">{shownPrefix}-</span>
              <input
                required
                aria-label="Username"
                placeholder="username"
                autoCapitalize="off"
                autoCorrect="off"
                spellCheck={false}
                value={localName}
                {...limits.localName}
                onChange={(event) => {
                  setLocalName(event.target.value);
                  check.typed(event.target.value);
                }}
              />
            </span>
          </label>
        </div>
        <SettingsOptionCards<NewRole>
          value={isOwner ? role : "MEMBER"}
          disabled={!isOwner}
          onChange={setRole}
          options={[
            { value: "MEMBER", label: "Member", icon: "users", body: "Normal work access." },
            { value: "ADMIN", label: "Admin", icon: "lock", body: isOwner ? "Runs the workspace." : "Only the Owner appoints an Admin." },
          ]}
        />
        <div className="set-field-row">
          <label className="field">
            <span>First password</span>
            <input type="text" required {...limits.password} autoComplete="off" spellCheck={false} value={password} onChange={(event) => setPassword(event.target.value)} />
          </label>
          <button type="button" className="btn-secondary btn-sm" onClick={() => setPassword(generateFirstPassword())}>
            Suggest another
          </button>
          <WriteButton type="submit" busy={write.running !== null} busyLabel="Creating…" className="btn-primary btn-sm" disabled={taken}>
            Create account
          </WriteButton>
        </div>
      </form>
      <p className="muted small">
        Everyone here signs in as <strong>{shownPrefix}-name</strong>
        {localName !== "" && (
          <>
            {" "}
            — this one will be <strong>{signInName}</strong>
          </>
        )}
        .
      </p>
      {taken && (
        <SettingsFlag tone="bad">{check.answer?.reason ?? "That username is already taken."}</SettingsFlag>
      )}
      {check.answer?.available && (
        <SettingsFlag tone="ok">{signInName} is free.</SettingsFlag>
      )}
    </SettingsPanel>
  );
}
