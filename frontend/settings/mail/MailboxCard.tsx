import type { Mailbox, MailboxCoverage, MailboxPermission } from "../../core/contract/index.js";
import { freeSpaceText } from "../../styles/settings/formatBytes.js";
import { SettingsDot, SettingsMeter } from "../../styles/settings/SettingsKit.js";
import { MailboxAiWindow } from "./MailboxAiWindow.js";
import { formatSyncAge, kindLabel, mailboxStatus, providerLabel, quotaPercent } from "./mailboxFacts.js";

interface Props {
  mailbox: Mailbox;
  /** Null until the figures have come. */
  coverage: readonly MailboxCoverage[] | null;
  permissions: readonly MailboxPermission[] | null;
  canConnect: boolean;
  canChangeAi: boolean;
  syncing: boolean;
  choosingWindow: boolean;
  onSync(): void;
  onAiWindow(windowDays: number | null): void;
  onReconnect(): void;
  onDisconnect(): void;
}

const grouped = (count: number | undefined) => (count === undefined ? "—" : count.toLocaleString());

/** One connected mailbox: its health, what is indexed and analysed, who reads it, its server space and its actions. */
export function MailboxCard(props: Props) {
  const { mailbox, coverage, permissions, canConnect, syncing, onSync, onReconnect, onDisconnect } = props;
  const status = mailboxStatus(mailbox);
  const covered = coverage?.find((row) => row.mailboxId === mailbox.id);
  const people = permissions?.filter((row) => row.mailboxId === mailbox.id && row.level !== "NONE").length;
  const sync = mailbox.sync;
  const percent = quotaPercent(sync);
  return (
    <article className={`set-mailbox tone-${status.tone}`} aria-label={mailbox.address}>
      <header>
        <div className="set-mailbox-name">
          <span title={mailbox.address}>{mailbox.address}</span>
          <span className="muted small">
            {providerLabel(mailbox.provider)} · {kindLabel(mailbox.kind)}
          </span>
        </div>
        <span className={`set-status tone-${status.tone}`}>
          <SettingsDot tone={status.tone} />
          {status.label}
        </span>
      </header>
      <dl className="set-mailbox-facts">
        <div>
          <dt>Indexed</dt>
          <dd>{grouped(covered?.indexed)}</dd>
        </div>
        <div>
          <dt>Analysed</dt>
          <dd>{grouped(covered?.analyzed)}</dd>
        </div>
        <div>
          <dt>People</dt>
          <dd>{grouped(people)}</dd>
        </div>
        <div>
          <dt>Last sync</dt>
          <dd>{formatSyncAge(sync?.lastSuccessAt)}</dd>
        </div>
      </dl>
      {percent !== null && sync ? (
        <SettingsMeter
          label="Server space"
          percent={percent}
          right={freeSpaceText(sync.quotaUsedBytes ?? 0, sync.quotaLimitBytes ?? 0)}
        />
      ) : (
        <p className="muted small">This server does not publish a quota.</p>
      )}
      <MailboxAiWindow
        address={mailbox.address}
        days={mailbox.aiWindowDays}
        offLabel="Not chosen — AI is off"
        caption="AI reads"
        canChange={props.canChangeAi}
        busy={props.choosingWindow}
        onChoose={props.onAiWindow}
      />
      {mailbox.state === "ERROR" && sync?.errorDetail && <p className="set-mailbox-error">{sync.errorDetail}</p>}
      <footer>
        <button type="button" className="btn-ghost btn-sm" disabled={syncing} onClick={onSync}>
          {syncing ? "Syncing…" : "Sync now"}
        </button>
        {canConnect && (
          <>
            {status.tone === "bad" ? (
              <button type="button" className="btn-primary btn-sm" onClick={onReconnect}>
                Fix connection
              </button>
            ) : (
              <button type="button" className="link-button" onClick={onReconnect}>
                Reconnect
              </button>
            )}
            <button type="button" className="link-button danger" onClick={onDisconnect}>
              Disconnect
            </button>
          </>
        )}
      </footer>
    </article>
  );
}
