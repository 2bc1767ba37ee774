import { useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import { ActivitySettingsChange, inputLimits, type ActivitySettings } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { useSessionStore } from "../../../core/session/index.js";
import { LengthCounter } from "../../../shell/LengthCounter.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import type { IconName } from "../../../styles/icons/iconSet.js";
import {
  SettingsBadge,
  SettingsPanel,
  SettingsRow,
  SettingsTile,
  SettingsTiles,
  SettingsToggleCard,
} from "../../../styles/settings/SettingsKit.js";
import { retentionChoices } from "./activityFormat.js";
import { FailureLine } from "../../../shell/FailureLine.js";

const noticeLimits = inputLimits(ActivitySettingsChange.shape.noticeText);

function FixedRow({ icon, title, body, badge }: { icon: IconName; title: string; body: string; badge: string }) {
  return (
    <div className="set-rows">
      <SettingsRow>
        <span className="set-row-icon">
          <Icon name={icon} size={15} />
        </span>
        <span className="set-row-text">
          <strong>{title}</strong>
          <span className="muted small">{body}</span>
        </span>
        <SettingsBadge tone="ok">{badge}</SettingsBadge>
      </SettingsRow>
    </div>
  );
}

function ConsentBox({ turnOn, cancel }: { turnOn(): void; cancel(): void }) {
  const [ticked, setTicked] = useState(false);
  return (
    <div className="telemetry-consent">
      <h3>Before you turn this on</h3>
      <p>
        Monitoring staff is regulated differently everywhere Zarim is sold. In Spain it engages Article 20.3 of the Estatuto de los
        Trabajadores and Articles 87–90 of LOPDGDD, which generally require prior, express information to employees and often
        consultation with worker representatives. Several EU states are stricter, and a data protection impact assessment is frequently
        required.
      </p>
      <p className="muted small">
        Zarim provides the notice, its versioning and the acknowledgement record. The legal basis, proportionality and any works-council
        process remain yours.
      </p>
      <label className="toggle-row">
        <input type="checkbox" checked={ticked} onChange={(e) => setTicked(e.target.checked)} />
        I am responsible for the legal basis for this monitoring in my jurisdiction.
      </label>
      <div className="row-actions">
        <button type="button" className="btn-primary" disabled={!ticked} onClick={turnOn}>
          Turn on session telemetry
        </button>
        <button type="button" className="btn-ghost" onClick={cancel}>
          Cancel
        </button>
      </div>
    </div>
  );
}

function NoticePanel({ settings, draft, setDraft, publish }: {
  settings: ActivitySettings;
  draft: string;
  setDraft(text: string): void;
  publish(): void;
}) {
  const [previewing, setPreviewing] = useState(false);
  return (
    <SettingsPanel
      title="Employee notice"
      icon="info"
      blurb="Shown to everyone in the workspace before anything is collected. Editing it publishes a new version, and each person acknowledges it again."
      action={
        <button type="button" className="btn-ghost" onClick={() => setPreviewing(!previewing)}>
          {previewing ? "Edit" : "Preview notice"}
        </button>
      }
    >
      {previewing ? (
        <div className="notice-preview">
          <strong>What Zarim records about your work</strong>
          <p>{draft || "No notice written yet."}</p>
          <p className="muted small">Version {settings.noticeVersion}</p>
        </div>
      ) : (
        <>
          <textarea
            className="notice-editor"
            rows={5}
            value={draft}
            placeholder="Tell your team what Zarim records and why."
            {...noticeLimits}
            onChange={(e) => setDraft(e.target.value)}
          />
          <LengthCounter value={draft} max={noticeLimits.maxLength} />
          <div className="row-actions">
            <button type="button" className="btn-primary" disabled={draft === (settings.noticeText ?? "")} onClick={publish}>
              Publish version {settings.noticeVersion + 1}
            </button>
          </div>
        </>
      )}
    </SettingsPanel>
  );
}

function SettingsPage({ settings, error, send, draft, setDraft }: {
  settings: ActivitySettings;
  error: string | null;
  send(change: ActivitySettingsChange): void;
  draft: string;
  setDraft(text: string): void;
}) {
  const [consentOpen, setConsentOpen] = useState(false);
  const telemetry = settings.sessionTelemetryEnabled;
  const published = settings.noticeText !== null;
  return (
    <div className="set-page">
      <SettingsTiles>
        <SettingsTile
          value={settings.workMetricsEnabled ? "On" : "Off"}
          label="Work metrics"
          hint="from work already owned"
          icon="checkSquare"
          tone={settings.workMetricsEnabled ? "ok" : "neutral"}
        />
        <SettingsTile
          value={telemetry ? "On" : "Off"}
          label="Session telemetry"
          hint={telemetry ? `kept ${settings.telemetryRetentionDays} days` : "off by default"}
          icon="clock"
          tone={telemetry ? "warn" : "neutral"}
        />
        <SettingsTile
          value={settings.adminCanViewOthers ? "Owner + Admins" : "Owner only"}
          label="Who may look"
          hint="at other people's activity"
          icon="eye"
        />
        <SettingsTile
          value={published ? `v${settings.noticeVersion}` : "None"}
          label="Employee notice"
          hint={published ? "published" : "not written yet"}
          icon="info"
          tone={published ? "ok" : "warn"}
        />
      </SettingsTiles>
      <FailureLine text={error} />
      <SettingsPanel
        title="What is recorded"
        icon="eye"
        blurb="Zarim never records keystrokes, never takes screenshots and never watches other applications. There is no setting here that changes that."
      >
        <SettingsToggleCard
          icon="checkSquare"
          title="Work metrics"
          body="TODOs, references, mail handled and AI use — derived from work this workspace already owns."
          checked={settings.workMetricsEnabled}
          onChange={(on) => send({ workMetricsEnabled: on })}
        />
        <SettingsToggleCard
          icon="clock"
          title="Session telemetry"
          body="App open, window focused and active time. The most sensitive data Zarim can hold and the least useful — off unless you decide otherwise."
          checked={telemetry}
          onChange={(on) => (on ? setConsentOpen(true) : send({ sessionTelemetryEnabled: false }))}
        />
        {consentOpen && !telemetry && (
          <ConsentBox
            turnOn={() => {
              setConsentOpen(false);
              send({ sessionTelemetryEnabled: true, acknowledgeResponsibility: true });
            }}
            cancel={() => setConsentOpen(false)}
          />
        )}
        {telemetry && (
          <>
            <SettingsToggleCard
              icon="list"
              title="Detailed work-event timeline"
              body="Useful for disputes, uncomfortable as a default."
              checked={settings.detailedTimelineEnabled}
              onChange={(on) => send({ detailedTimelineEnabled: on })}
            />
            {settings.telemetryAcknowledgedAt && (
              <p className="muted small">
                <Icon name="check" size={12} /> Responsibility accepted {new Date(settings.telemetryAcknowledgedAt).toLocaleString()}.
              </p>
            )}
          </>
        )}
        <FixedRow
          icon="x"
          title="Never recorded"
          body="Keystrokes · screenshots · other applications · the content of anyone's private mail"
          badge="By design"
        />
      </SettingsPanel>
      <SettingsPanel title="Retention" icon="clock" blurb="Beyond this the data is a liability rather than an asset.">
        <div className="set-field-row">
          <label className="field">
            <span>Keep telemetry for</span>
            <select
              value={settings.telemetryRetentionDays}
              disabled={!telemetry}
              onChange={(e) => send({ telemetryRetentionDays: Number(e.target.value) as ActivitySettings["telemetryRetentionDays"] })}
            >
              {retentionChoices.map(({ days, label }) => (
                <option key={days} value={days}>
                  {label}
                </option>
              ))}
            </select>
          </label>
        </div>
        {!telemetry && <p className="muted small">Nothing is being kept — session telemetry is off.</p>}
      </SettingsPanel>
      <SettingsPanel title="Who may look" icon="lock" blurb="Whether an Admin may view a colleague's activity differs by jurisdiction.">
        <SettingsToggleCard
          icon="users"
          title="Admins can see other people's activity"
          body="Off by default — Owner only."
          checked={settings.adminCanViewOthers}
          onChange={(on) => send({ adminCanViewOthers: on })}
        />
        <FixedRow
          icon="eye"
          title="Everyone sees their own"
          body="A person sees exactly what their manager sees about them — the same figures, no hidden column"
          badge="Always"
        />
      </SettingsPanel>
      <NoticePanel settings={settings} draft={draft} setDraft={setDraft} publish={() => send({ noticeText: draft })} />
    </div>
  );
}

const notOwnerText =
  "Team Activity is configured by the Owner. You can see your own activity on the Team screen, and everyone sees exactly what their manager sees about them.";

const readSettings = (api: ApiClient) => api.activitySettings();

export function TeamActivitySettings() {
  const role = useSessionStore((state) => state.bootstrap?.activeWorkspace?.role);
  const { data, failed, error, reload } = useRead(readSettings, []);

  if (role !== "OWNER") return <p className="muted small">{notOwnerText}</p>;
  if (failed) return <FailureLine text={errorText(error, "Could not load Team Activity")} onRetry={reload} />;
  if (!data) return <p className="muted">Loading…</p>;
  return <LoadedSettings loaded={data} />;
}

/** The settings as loaded, then as each accepted change answers them. */
function LoadedSettings({ loaded }: { loaded: ActivitySettings }) {
  const [settings, setSettings] = useState(loaded);
  const [draft, setDraft] = useState(loaded.noticeText ?? "");
  const write = useWrite();

  const send = async (change: ActivitySettingsChange) => {
    const outcome = await write.run(true, (api) => api.updateActivitySettings(change), { fallback: "That change was not accepted" });
    if (!outcome.done) return;
    setSettings(outcome.value);
    setDraft(outcome.value.noticeText ?? "");
  };

  return <SettingsPage settings={settings} error={write.error} send={(change) => void send(change)} draft={draft} setDraft={setDraft} />;
}
