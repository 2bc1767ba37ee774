import type { Mailbox } from "../../core/contract/index.js";
import { timeAgo } from "./timeAgo.js";

/** What the list pane says about the sync of the mailboxes it shows. */
export interface ListScope {
  indexing: boolean;
  indexedSoFar: number;
  serverTotal: number;
  backlog: number;
  stalled: Mailbox[];
  /** The newest `lastSuccessAt` of the stalled mailboxes: when mail last came from them. */
  lastArrival: string | null;
  noReadAccess: boolean;
}

const stoppedStates = new Set(["PAUSED", "ERROR", "REAUTH_REQUIRED"]);

export function listScope(mailboxes: readonly Mailbox[], unified: boolean, activeMailboxId: string | null): ListScope {
  const shown = unified ? mailboxes : mailboxes.filter((mailbox) => mailbox.id === activeMailboxId);
  const healthy = shown.filter((mailbox) => mailbox.sync?.errorClass === "NONE");
  const indexing = healthy.filter((mailbox) => !mailbox.sync?.initialIndexCompletedAt);
  const indexed = healthy.filter((mailbox) => mailbox.sync?.initialIndexCompletedAt);
  const stalled = shown.filter((mailbox) => stoppedStates.has(mailbox.state) || (mailbox.sync !== null && mailbox.sync.errorClass !== "NONE"));
  // A healthy mailbox beside them says nothing of when the stalled ones last brought mail.
  const arrivals = stalled.map((mailbox) => mailbox.sync?.lastSuccessAt).filter((at): at is string => !!at);
  const active = mailboxes.find((mailbox) => mailbox.id === activeMailboxId);
  return {
    indexing: indexing.length > 0,
    indexedSoFar: indexing.reduce((sum, mailbox) => sum + (mailbox.sync?.indexedCount ?? 0), 0),
    serverTotal: indexing.reduce((sum, mailbox) => sum + (mailbox.sync?.serverTotal ?? 0), 0),
    backlog: indexed.reduce((sum, mailbox) => sum + (mailbox.sync?.backlogDepth ?? 0), 0),
    stalled,
    lastArrival: arrivals.reduce<string | null>((newest, at) => (newest === null || at > newest ? at : newest), null),
    noReadAccess: active !== undefined && (active.level ?? "NONE") === "NONE",
  };
}

const grouped = (count: number) => count.toLocaleString();

/** The stalled banner's sentence. */
export function stalledSentence(stalled: readonly Mailbox[], lastArrival: string | null, now?: number): string {
  const who = stalled.length === 1 ? `${stalled[0]?.address} is not syncing` : `${stalled.length} mailboxes are not syncing`;
  const since = lastArrival ? ` — last new mail arrived ${timeAgo(lastArrival, now)}` : "";
  return `${who}${since}. Nothing newer will appear until it is fixed.`;
}

/** The sync banner's text, or none when nothing is indexing or behind. */
export function syncBannerText(scope: ListScope): string | null {
  if (scope.indexing) {
    const total = scope.serverTotal > scope.indexedSoFar ? ` of ${grouped(scope.serverTotal)}` : "";
    return `Syncing — ${grouped(scope.indexedSoFar)}${total} messages`;
  }
  if (scope.backlog > 0) return `Catching up — ${grouped(scope.backlog)} message${scope.backlog === 1 ? "" : "s"} behind`;
  return null;
}
