import { useState, type FormEvent } from "react";
import { ChangePasswordRequest, inputLimits } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import {
  SettingsBadge,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
  SettingsTile,
  SettingsTiles,
} from "../../styles/settings/SettingsKit.js";
import { RowLine } from "./RowLine.js";
import { DataPrivacyPage } from "./DataPrivacyPage.js";
import { useDetailPage } from "./useDetailPage.js";
import { FailureLine } from "../../shell/FailureLine.js";

export const DATA_DETAIL = "privacy-security/data";
/**
 * The shortest new password the sign-in service takes: its own rule, stricter than a minimum of
 * eight, so a shorter one is never offered to be sent only to be refused.
 */
const newPasswordLimits = inputLimits(ChangePasswordRequest.shape.newPassword);
export const MIN_PASSWORD_LENGTH = newPasswordLimits.minLength ?? 10;

/** The new-password field and its button; the current sign-in goes on after a change. */
function PasswordChange() {
  const [password, setPassword] = useState("");
  const [changed, setChanged] = useState(false);
  const write = useWrite();

  async function change() {
    const outcome = await write.run(true, (api) => api.changePassword(password), { fallback: "Could not change it" });
    if (!outcome.done) return;
    setPassword("");
    setChanged(true);
  }

  const short = password.length < MIN_PASSWORD_LENGTH;
  // Enter in the field changes it, as the button does.
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!short) void change();
  };

  return (
    <>
      <form className="set-form" onSubmit={submit}>
        <label className="field">
          <span>New password</span>
          <input
            type="password"
            autoComplete="new-password"
            placeholder={`At least ${MIN_PASSWORD_LENGTH} characters`}
            value={password}
            maxLength={newPasswordLimits.maxLength}
            onChange={(event) => {
              setPassword(event.target.value);
              setChanged(false);
            }}
          />
        </label>
        <LengthCounter value={password} max={newPasswordLimits.maxLength} />
        <div className="set-inline-actions">
          <WriteButton type="submit" busy={write.running !== null} className="btn-primary" disabled={short}>
            {changed ? "Changed" : "Change password"}
          </WriteButton>
        </div>
      </form>
      <FailureLine text={write.error} />
    </>
  );
}

/** How the account and this device are protected, the password change, and the data detail page. */
export function SecurityPage({ focus }: { focus: string | null }) {
  const hasMfa = useSessionStore((state) => state.bootstrap?.user.hasMfa ?? false);
  const detail = useDetailPage(focus, DATA_DETAIL);
  if (detail.open) return <DataPrivacyPage onBack={detail.close} />;
  const mfaTone = hasMfa ? "ok" : "warn";
  return (
    <div className="set-page">
      <SettingsPageHead icon="lock" title="Privacy & security" sub="Your account, this device, and what Zarim does with your data." />
      <SettingsTiles>
        <SettingsTile
          label="Two-factor"
          value={hasMfa ? "On" : "Off"}
          hint={hasMfa ? "enabled on this account" : "not enabled"}
          icon="lock"
          tone={mfaTone}
        />
        <SettingsTile label="This device" value="Encrypted" hint="key in the OS credential store" icon="check" tone="ok" />
        <SettingsTile label="Offline limit" value="24h" hint="then the workspace locks" icon="cloudOff" />
        <SettingsTile label="Data region" value="EU" hint="where your data lives" icon="building" onClick={detail.show} />
      </SettingsTiles>
      <SettingsPanel title="Account security" icon="lock" blurb="How you sign in to this workspace.">
        <SettingsRow tone={mfaTone}>
          <RowLine icon={hasMfa ? "check" : "alert"}
            title="Two-factor authentication"
            line={hasMfa ? "Enabled on this account." : "Not enabled on this account."}
            end={<SettingsBadge tone={mfaTone}>{hasMfa ? "Enabled" : "Off"}</SettingsBadge>}
          />
        </SettingsRow>
        <SettingsRow>
          <RowLine icon="lock" title="Password" line="Changing it signs your other sessions out at their next request." />
        </SettingsRow>
        <PasswordChange />
      </SettingsPanel>
      <SettingsPanel title="This device" icon="settings" blurb="What Zarim keeps locally, and what happens when you sign out.">
        <SettingsRow tone="ok">
          <RowLine icon="check"
            title="Cached mail is encrypted on disk"
            line="The key lives in the operating system credential store. Signing out destroys both the key and the cache."
          />
        </SettingsRow>
        <SettingsRow>
          <RowLine icon="cloudOff" title="Offline limit" line="After 24 hours without reaching Zarim, this workspace locks until you reconnect." />
        </SettingsRow>
      </SettingsPanel>
      <SettingsPanel
        title="Data & privacy"
        icon="info"
        blurb="Where your data lives, what is kept and how deletion works."
        action={
          <button type="button" className="btn-ghost" onClick={detail.show}>
            Read the detail
          </button>
        }
      >
        <SettingsRow onClick={detail.show}>
          <RowLine icon="building"
            title="Stored in the European Union"
            line="Mail metadata, work records and files. Content sent to the AI provider is never used for training."
          />
        </SettingsRow>
      </SettingsPanel>
      <SettingsTargetCard
        icon="eye"
        title="Active sessions"
        body="Every device signed in to this account, when it was last seen, and a way to sign one out from here."
        meanwhile="Signing out on a device destroys its local key and cache immediately."
      />
    </div>
  );
}
