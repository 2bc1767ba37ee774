import { useState } from "react";
import { clientVersion } from "../../core/clientVersion.js";
import type { ClientPolicy } from "../../core/contract/index.js";
import { isDesktop } from "../../core/desktop/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/index.js";
import { checkForUpdate, clearSkippedUpdate, installUpdate, isNewerVersion } from "../../core/update/index.js";
import { LogoLockup } from "../../shell/LogoLockup.js";
import {
  SettingsPanel,
  SettingsRow,
  SettingsTile,
  SettingsTiles,
  type SettingsTone,
} from "../../styles/settings/SettingsKit.js";
import { RowLine } from "./RowLine.js";
import { FailureLine } from "../../shell/FailureLine.js";

/** Where the product lives on the web, named in the About text. */
export const PRODUCT_ADDRESS = "zarim.app";

export interface VersionState {
  available: boolean;
  tone: SettingsTone;
  channel: string;
}

/** Whether the policy offers a newer version than this build, and how pressing that is. */
export function versionState(policy: ClientPolicy | null | undefined, running: string = clientVersion): VersionState {
  const available = Boolean(policy?.latestVersion) && isNewerVersion(policy?.latestVersion ?? "", running);
  const forced = policy?.severity === "FORCED";
  return { available, tone: available ? (forced ? "bad" : "warn") : "ok", channel: policy?.channel || "stable" };
}

function severityLine(policy: ClientPolicy | null | undefined): string {
  if (policy?.severity === "FORCED") return "Required — this version is below the minimum this workspace supports.";
  if (policy?.severity === "RECOMMENDED") return "Recommended. You can carry on without it and be asked again later.";
  return "Optional. Nothing will interrupt you about it.";
}

/** The running version, the server's version policy, and a check and install of an update. */
export function AboutPage() {
  const policy = useSessionStore((state) => state.bootstrap?.clientPolicy ?? null);
  const desktop = isDesktop();
  const state = versionState(policy);
  const [checking, setChecking] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const [installing, setInstalling] = useState(false);
  const [progress, setProgress] = useState<number | null>(null);
  const [error, setError] = useState<string | null>(null);

  async function check() {
    setChecking(true);
    setMessage(null);
    setError(null);
    try {
      const found = await checkForUpdate();
      await useSessionStore.getState().refresh();
      if (found.available) setMessage(`Zarim ${found.version ?? ""} is available.`);
      else setMessage(desktop ? "You are on the latest version." : "Running in a browser — updates install from the desktop app.");
    } catch (failure) {
      setError(errorText(failure, "Could not reach the update server"));
    } finally {
      setChecking(false);
    }
  }

  async function install() {
    setInstalling(true);
    setError(null);
    try {
      clearSkippedUpdate();
      await installUpdate(setProgress);
    } catch (failure) {
      // No restart follows, so the bar must not go on saying one will.
      setProgress(null);
      setError(errorText(failure, "That update did not install"));
    } finally {
      setInstalling(false);
    }
  }

  return (
    <div className="set-page">
      <section className="about-hero">
        <LogoLockup size={40} />
        <h1>Zarim</h1>
        <p className="muted small">
          {PRODUCT_ADDRESS} — email that keeps the work attached to it. You are running <strong>{clientVersion}</strong> on the{" "}
          {state.channel} channel.
        </p>
      </section>
      <SettingsTiles>
        <SettingsTile
          label="Installed"
          value={clientVersion}
          hint={state.available ? "an update is available" : "up to date"}
          icon="info"
          tone={state.tone}
        />
        <SettingsTile label="Latest" value={policy?.latestVersion || "—"} icon="refresh" />
        <SettingsTile label="Minimum supported" value={policy?.minSupportedVersion || "—"} hint="older clients are refused" icon="alert" />
      </SettingsTiles>
      <SettingsPanel
        title="Updates"
        icon="refresh"
        blurb="Zarim checks when it starts. You can also ask now."
        action={
          <button type="button" className="btn-secondary" disabled={checking} onClick={() => void check()}>
            {checking ? "Checking…" : "Check for updates"}
          </button>
        }
      >
        <SettingsRow tone={state.tone}>
          <RowLine
            icon={state.available ? "alert" : "check"}
            title={state.available ? `Zarim ${policy?.latestVersion ?? ""} is available` : "Zarim is up to date"}
            line={state.available ? severityLine(policy) : `Checked against the ${state.channel} channel.`}
            end={
              state.available && (
                <button type="button" className="btn-primary" disabled={installing} onClick={() => void install()}>
                  {installing ? "Updating…" : desktop ? "Update and restart" : "Update"}
                </button>
              )
            }
          />
        </SettingsRow>
        {policy?.notes && <p className="update-notes">{policy.notes}</p>}
        {progress !== null && (
          <div className="update-progress">
            <div className="progress-track">
              <div className="progress-fill" style={{ width: `${Math.round(progress * 100)}%` }} />
            </div>
            <p className="muted small">Downloading… Zarim restarts when it is done.</p>
          </div>
        )}
        {message && <p className="muted small">{message}</p>}
        <FailureLine text={error} />
      </SettingsPanel>
      <SettingsPanel title="How updating works" icon="info">
        <p className="muted small">
          The minimum supported version is decided by the backend, not by this client: an old client that cannot enforce a rule
          correctly is refused rather than trusted. A required update blocks the app, a recommended one asks once and can be skipped
          for that version, and an optional one only ever appears as a strip you can dismiss.
        </p>
      </SettingsPanel>
    </div>
  );
}
