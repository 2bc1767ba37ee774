import { useEffect, useState } from "react";
import { errorText } from "../../core/errorText.js";
import type { OutboxItem } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { digestSignatures, useDigestPoller, useMailStore } from "../../core/stores/index.js";
import { formatDateTime } from "../../shell/dates.js";
import { ErrorState, SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { sendsFrom } from "../sendsFrom.js";
import { OutboxFailure } from "./OutboxFailure.js";
import { isPending, outboxOrder, outboxState } from "./outboxStates.js";

export const OUTBOX_RELOAD_MS = 4_000;
export const ALREADY_GONE = "That message had already gone out.";

const failedNotice = (count: number) =>
  `${count} message${count === 1 ? "" : "s"} could not be sent. The text is kept — open the failure to see what the server said.`;

/** The server's outbox: what is still on its way out, what went and what the mail server refused. */
export function OutboxView() {
  const signature = useDigestPoller((poller) => digestSignatures(poller.digest).outbox);
  const read = useRead((api) => api.outbox(), [signature]);
  const { reload } = read;
  const items = read.failed ? null : read.data;
  const write = useWrite<string>();
  const stoppingId = write.running;
  const [openId, setOpenId] = useState<string | null>(null);
  const anyPending = items?.some(isPending) ?? false;
  const membershipId = useSessionStore((session) => session.bootstrap?.activeWorkspace?.membershipId ?? null);
  const mailboxes = useMailStore((mail) => mail.mailboxes);
  const sendsFromItsMailbox = (item: OutboxItem) => mailboxes.some((mailbox) => mailbox.id === item.mailboxId && sendsFrom(mailbox));
  // One's own message can always be stopped; someone else's takes what sending from the mailbox takes.
  const mayStop = (item: OutboxItem) => item.createdByMembershipId === membershipId || sendsFromItsMailbox(item);

  // A hidden window shows nothing, so it reloads nothing; the next tick once shown catches up.
  useEffect(() => {
    if (!anyPending) return;
    const timer = setInterval(() => {
      if (document.visibilityState === "visible") reload();
    }, OUTBOX_RELOAD_MS);
    return () => clearInterval(timer);
  }, [reload, anyPending]);

  // A failed cancellation goes to the window's notices.
  async function cancel(id: string) {
    const outcome = await write.run(id, (api) => api.cancelSend(id), { notice: true });
    if (outcome.done && !outcome.value.cancelled) alert(ALREADY_GONE);
  }

  // A failed message goes out again unchanged; a refusal goes to the window's notices.
  async function retry(id: string) {
    const outcome = await write.run(id, (api) => api.retrySend(id), { notice: true });
    if (outcome.done) setOpenId(null);
  }

  if (!read.failed && items === undefined) {
    return (
      <section className="outbox" aria-label="Outbox">
        <SkeletonList rows={5} />
      </section>
    );
  }

  const failed = items?.filter((item) => item.state === "FAILED").length ?? 0;
  return (
    <section className="outbox" aria-label="Outbox">
      <header className="outbox-head">
        <div>
          <h2>Outbox</h2>
          <p className="muted">
            Messages on their way out, and any the mail server refused. Nothing here has left your company yet.
          </p>
        </div>
        <button type="button" className="btn btn-secondary btn-sm" onClick={reload}>
          <Icon name="refresh" size={14} />
          Refresh
        </button>
      </header>
      {read.failed && <ErrorState message={errorText(read.error, "The outbox could not be loaded")} onRetry={reload} />}
      {items?.length === 0 && (
        <StateCard
          icon="send"
          title="Nothing waiting to go out"
          body="Messages you schedule, and anything a mail server refuses, appear here until they are dealt with."
        />
      )}
      {failed > 0 && (
        <div className="notice-bar" role="status">
          <Icon name="alert" size={14} />
          {failedNotice(failed)}
        </div>
      )}
      {items && items.length > 0 && (
        <ul className="outbox-list">
          {outboxOrder(items).map((item) => {
            const state = outboxState(item.state);
            const stopping = stoppingId === item.id;
            const failedItem = item.state === "FAILED";
            const opened = failedItem && openId === item.id;
            return (
              <li key={item.id} className={`outbox-row tone-${state.tone}`}>
                <span className="outbox-state">
                  <Icon name={state.icon} size={14} />
                  {state.label}
                </span>
                <div className="outbox-main">
                  <strong>{item.subject || "(no subject)"}</strong>
                  <span className="muted">{`to ${item.to.join(", ") || "—"} · ${formatDateTime(item.sendAfter)}`}</span>
                  {item.error ? <span className="outbox-error">{item.error}</span> : <span className="muted">{state.blurb}</span>}
                  {opened && (
                    <OutboxFailure item={item} retrying={stoppingId === item.id} onRetry={sendsFromItsMailbox(item) ? () => void retry(item.id) : null} />
                  )}
                </div>
                {failedItem && (
                  <button type="button" className="link-button" aria-expanded={opened} onClick={() => setOpenId(opened ? null : item.id)}>
                    {opened ? "Close" : "Open"}
                  </button>
                )}
                {isPending(item) && mayStop(item) && (
                  <button type="button" className="link-button" disabled={stopping} onClick={() => void cancel(item.id)}>
                    {stopping ? "Stopping…" : "Cancel"}
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
