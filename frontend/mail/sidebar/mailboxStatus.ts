import type { Mailbox, MailDigest, TodoBuckets } from "../../core/contract/index.js";

/** What a mailbox entry of the side bar shows about the mailbox. */
export interface MailboxStatus {
  indexing: boolean;
  stopped: boolean;
  locked: boolean;
  /** Share of the server's messages indexed, 99 at most; 0 while the total is unknown. */
  percent: number;
}

const stoppedStates = new Set(["PAUSED", "ERROR", "REAUTH_REQUIRED"]);

export function indexedPercent(indexed: number, total: number): number {
  return Math.min(99, Math.floor((100 * indexed) / total));
}

export function mailboxStatus(mailbox: Mailbox): MailboxStatus {
  const total = mailbox.sync?.serverTotal ?? 0;
  return {
    indexing: mailbox.sync !== null && !mailbox.sync.initialIndexCompletedAt,
    stopped: stoppedStates.has(mailbox.state),
    locked: (mailbox.level ?? "NONE") === "NONE",
    percent: total > 0 ? indexedPercent(mailbox.sync?.indexedCount ?? 0, total) : 0,
  };
}

/** The fullest mailbox's server storage, in whole percent, or none when no mailbox reports both figures. */
export function storageFigure(mailboxes: readonly Mailbox[]): number | null {
  const shares = mailboxes.flatMap((mailbox) => {
    const used = mailbox.sync?.quotaUsedBytes ?? 0;
    const limit = mailbox.sync?.quotaLimitBytes ?? 0;
    return used > 0 && limit > 0 ? [(used / limit) * 100] : [];
  });
  return shares.length === 0 ? null : Math.round(Math.max(...shares));
}

export const outboxCount = (digest: MailDigest | null): number =>
  (digest?.outbox.waiting ?? 0) + (digest?.outbox.failed ?? 0);

/** To-dos that are due: the overdue and today buckets. */
export const dueTodoCount = (buckets: TodoBuckets | null): number =>
  (buckets?.overdue.length ?? 0) + (buckets?.today.length ?? 0);

/** Whether any to-do is tracked: every bucket but the waiting one counts. */
export const tracksTodo = (buckets: TodoBuckets | null): boolean =>
  !!buckets && buckets.overdue.length + buckets.today.length + buckets.upcoming.length + buckets.noDate.length > 0;
