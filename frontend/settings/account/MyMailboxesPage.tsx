import { useEffect, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { Mailbox, MailboxCoverage } from "../../core/contract/index.js";
import { formatBytes } from "../../styles/settings/formatBytes.js";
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

const count = (value: number) => value.toLocaleString();

/** Runs the load while the page is open; a failure gives the fallback. */
function useLoaded<T>(load: () => Promise<T>, fallback: T, onLoaded: (value: T) => void) {
  useEffect(() => {
    let live = true;
    load().then(
      (value) => live && onLoaded(value),
      () => live && onLoaded(fallback),
    );
    return () => {
      live = false;
    };
    // Loaded once per opening.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}

function MailboxCard(props: { mailbox: Mailbox; coverage: MailboxCoverage | undefined; syncing: boolean; onSync: () => void }) {
  const { mailbox, coverage } = props;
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
        <span className="set-row-text">
          <strong>{mailbox.address}</strong>
          <span className="muted small">{mailbox.displayName}</span>
        </span>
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
      {percent !== null && <SettingsMeter percent={percent} label="Server space" right={`${formatBytes(limit - used)} free`} />}
      <footer>
        <button type="button" className="link-button" disabled={props.syncing} onClick={props.onSync}>
          {props.syncing ? "Syncing…" : "Sync now"}
        </button>
      </footer>
    </article>
  );
}

const LINE = "line";

/** The mailboxes the user has been given, how each syncs, and the user's own signature line. */
export function MyMailboxesPage() {
  const [mailboxes, setMailboxes] = useState<Mailbox[]>([]);
  const [coverage, setCoverage] = useState<MailboxCoverage[]>([]);
  const [line, setLine] = useState("");
  const [savedLine, setSavedLine] = useState("");
  // One marker for every action: a mailbox id while its sync runs, LINE while the line is saved.
  const [busy, setBusy] = useState<string | null>(null);

  useLoaded(() => apiClient.mailboxes(), [], setMailboxes);
  useLoaded(() => apiClient.coverage(), [], setCoverage);
  useLoaded(
    () => apiClient.personalSignatureLine().then((answer) => answer.personalLine ?? ""),
    "",
    (loaded) => {
      setLine(loaded);
      setSavedLine(loaded);
    },
  );

  async function run(marker: string, action: () => Promise<void>) {
    setBusy(marker);
    try {
      await action();
    } finally {
      setBusy((current) => (current === marker ? null : current));
    }
  }

  const attention = mailboxes.filter(needsAttention).length;
  const indexed = coverage.reduce((sum, entry) => sum + entry.indexed, 0);
  const coverageOf = new Map(coverage.map((entry) => [entry.mailboxId, entry]));
  return (
    <div className="set-page">
      <SettingsPageHead icon="mail" title="My mailboxes" sub="The mail you have been given access to. Connecting and disconnecting is the Owner's." />
      <SettingsTiles>
        <SettingsTile label="Mailboxes" value={count(mailboxes.length)} hint="you can open" icon="mail" />
        <SettingsTile
          label="Healthy"
          value={count(mailboxes.length - attention)}
          hint={attention === 0 ? "all syncing" : `${attention} need attention`}
          icon="check"
          tone={attention === 0 ? "ok" : "warn"}
        />
        <SettingsTile label="Messages indexed" value={count(indexed)} hint="searchable now" icon="search" />
      </SettingsTiles>
      <SettingsPanel
        title="Sync"
        icon="refresh"
        blurb="If one of these stops, tell whoever owns the workspace — reconnecting needs their permission."
      >
        {mailboxes.length === 0 ? (
          <p className="muted">No mailbox has been shared with you yet.</p>
        ) : (
          <SettingsCardGrid min={280}>
            {mailboxes.map((mailbox) => (
              <MailboxCard
                key={mailbox.id}
                mailbox={mailbox}
                coverage={coverageOf.get(mailbox.id)}
                syncing={busy === mailbox.id}
                onSync={() => void run(mailbox.id, () => apiClient.syncMailbox(mailbox.id).then(() => undefined))}
              />
            ))}
          </SettingsCardGrid>
        )}
      </SettingsPanel>
      <SettingsPanel
        title="My signature line"
        icon="pen"
        blurb="The company owns the frame of a signature; this is the line inside it that is yours — a direct number, a role, a language."
      >
        <div className="set-form">
          <label className="field">
            <span>Your line</span>
            <input value={line} placeholder="Direct +34 600 000 000" onChange={(event) => setLine(event.target.value)} />
          </label>
          <div className="set-inline-actions">
            <button
              type="button"
              className="btn-primary"
              disabled={busy === LINE || line === savedLine}
              onClick={() =>
                void run(LINE, async () => {
                  await apiClient.setPersonalSignatureLine(line);
                  setSavedLine(line);
                })
              }
            >
              {line === savedLine && savedLine !== "" ? "Saved" : "Save"}
            </button>
          </div>
          <p className="muted small">It appears only in signatures the Owner has allowed a personal line in.</p>
        </div>
      </SettingsPanel>
    </div>
  );
}
