import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Mailbox, MailboxCoverage } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { ErrorState } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { freeSpaceText } from "../../styles/settings/formatBytes.js";
import {
  SettingsCardGrid,
  SettingsDot,
  SettingsMeter,
  SettingsPageHead,
  SettingsPanel,
  SettingsTile,
  SettingsTiles,
} from "../../styles/settings/SettingsKit.js";
import { formatSyncAge, kindLabel, mailboxStatus, needsAttention, quotaPercent } from "../mail/mailboxFacts.js";
import { FailureLine } from "../../shell/FailureLine.js";

const count = (value: number) => value.toLocaleString();

/** One mailbox the user may open; its sync runs on its own, a failure reaching the global notices. */
function MailboxCard({ mailbox, coverage }: { mailbox: Mailbox; coverage: MailboxCoverage | undefined }) {
  const sync = useWrite();
  const syncing = sync.running !== null;
  const status = mailboxStatus(mailbox);
  const percent = quotaPercent(mailbox.sync);
  const used = mailbox.sync?.quotaUsedBytes ?? 0;
  const limit = mailbox.sync?.quotaLimitBytes ?? 0;
  const facts = [
    ["Indexed", coverage ? count(coverage.indexed) : "—"],
    ["Analysed", coverage ? count(coverage.analyzed) : "—"],
    ["Last sync", formatSyncAge(mailbox.sync?.lastSuccessAt)],
    ["Your access", mailbox.level ? kindLabel(mailbox.level) : "—"],
  ] as const;
  return (
    <article className={`set-mailbox tone-${status.tone}`}>
      <header>
        <div className="set-mailbox-name">
          <span title={mailbox.address}>{mailbox.address}</span>
          <span className="muted small">{mailbox.displayName}</span>
        </div>
        <span className={`set-status tone-${status.tone}`}>
          <SettingsDot tone={status.tone} />
          {status.label}
        </span>
      </header>
      <dl className="set-mailbox-facts">
        {facts.map(([term, value]) => (
          <div key={term}>
            <dt>{term}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      {percent !== null && <SettingsMeter percent={percent} label="Server space" right={freeSpaceText(used, limit)} />}
      <footer>
        <button
          type="button"
          className="link-button"
          disabled={syncing}
          onClick={() => void sync.run(true, (api) => api.syncMailbox(mailbox.id), { notice: true })}
        >
          {syncing ? "Syncing…" : "Sync now"}
        </button>
      </footer>
    </article>
  );
}

const readLine = (api: ApiClient) => api.personalSignatureLine().then((answer) => answer.personalLine ?? "");

/** The mailboxes the user has been given, how each syncs, and the user's own signature line. */
export function MyMailboxesPage() {
  // Each read fills its own part: coverage that cannot be read leaves the figures empty, not the cards.
  const figures = useRead((api) => api.mailboxes(), []);
  const covered = useRead((api) => api.coverage(), [], { failure: { empty: [] as MailboxCoverage[] } });
  const saved = useRead(readLine, []);
  const mailboxes = figures.data ?? [];
  const coverage = covered.data ?? [];
  // What the field holds once the user has typed; until then it shows the line last saved.
  const [typed, setTyped] = useState<string | null>(null);
  const [savedNow, setSavedNow] = useState<string | null>(null);
  const saving = useWrite();
  const savedLine = savedNow ?? saved.data ?? "";
  const line = typed ?? savedLine;

  // A refusal keeps what was typed; the button stays on "Save" for another try.
  async function saveLine() {
    const outcome = await saving.run(true, (api) => api.setPersonalSignatureLine(line), { fallback: "Your line was not saved" });
    if (!outcome.done) return;
    setSavedNow(line);
    setTyped(null);
  }

  const known = figures.data !== undefined;
  const attention = mailboxes.filter(needsAttention).length;
  const indexed = coverage.reduce((sum, entry) => sum + entry.indexed, 0);
  const coverageOf = new Map(coverage.map((entry) => [entry.mailboxId, entry]));
  const figure = (value: number, read = known) => (read ? count(value) : "—");
  return (
    <div className="set-page">
      <SettingsPageHead icon="mail" title="My mailboxes" sub="The mail you have been given access to. Connecting and disconnecting is the Owner's." />
      <SettingsTiles>
        <SettingsTile label="Mailboxes" value={figure(mailboxes.length)} hint="you can open" icon="mail" />
        <SettingsTile
          label="Healthy"
          value={figure(mailboxes.length - attention)}
          hint={attention === 0 ? "all syncing" : `${attention} need attention`}
          icon="check"
          tone={attention === 0 ? "ok" : "warn"}
        />
        <SettingsTile label="Messages indexed" value={figure(indexed, covered.data !== undefined)} hint="searchable now" icon="search" />
      </SettingsTiles>
      <SettingsPanel
        title="Sync"
        icon="refresh"
        blurb="If one of these stops, tell whoever owns the workspace — reconnecting needs their permission."
      >
        {figures.failed ? (
          <ErrorState message={errorText(figures.error, "Your mailboxes could not be loaded")} onRetry={figures.reload} />
        ) : !known ? (
          <p className="muted" aria-busy="true">Loading…</p>
        ) : mailboxes.length === 0 ? (
          <p className="muted">No mailbox has been shared with you yet.</p>
        ) : (
          <SettingsCardGrid min={280}>
            {mailboxes.map((mailbox) => (
              <MailboxCard key={mailbox.id} mailbox={mailbox} coverage={coverageOf.get(mailbox.id)} />
            ))}
          </SettingsCardGrid>
        )}
      </SettingsPanel>
      <SettingsPanel
        title="My signature line"
        icon="pen"
        blurb="The company owns the frame of a signature; this is the line inside it that is yours — a direct number, a role, a language."
      >
        {saved.failed && savedNow === null ? (
          <ErrorState message={errorText(saved.error, "Your line could not be loaded")} onRetry={saved.reload} />
        ) : (
          <form
            className="set-form"
            onSubmit={(event) => {
              event.preventDefault();
              if (line !== savedLine) void saveLine();
            }}
          >
            <label className="field">
              <span>Your line</span>
              <input
                value={line}
                placeholder="Direct +34 600 000 000"
                disabled={saved.data === undefined && savedNow === null}
                onChange={(event) => setTyped(event.target.value)}
              />
            </label>
            <FailureLine text={saving.error} />
            <div className="set-inline-actions">
              <button type="submit" className="btn-primary" disabled={saving.running !== null || line === savedLine}>
                {line === savedLine && savedLine !== "" ? "Saved" : "Save"}
              </button>
            </div>
            <p className="muted small">It appears only in signatures the Owner has allowed a personal line in.</p>
          </form>
        )}
      </SettingsPanel>
    </div>
  );
}
