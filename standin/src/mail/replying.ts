import type { ThreadRecord } from "../state/records.js";

// "… is replying": a member's compose says so when it opens and then every minute while it stays
// open, and says nothing when it closes. The mark therefore lapses when no word came for a while,
// and it ends at once when that member's reply is sent. Nobody is shown their own mark.

/** Somewhat more than the compose's one-minute beat, so that one late beat does not blink. */
export const replyingLapseMs = 90_000;

export function markReplying(thread: ThreadRecord, membershipId: string, now: number): void {
  thread.replyingMembershipId = membershipId;
  thread.replyingAt = new Date(now).toISOString();
}

/** The member's reply in the thread went out: their mark ends. */
export function replySent(thread: ThreadRecord, membershipId: string): void {
  if (thread.replyingMembershipId !== membershipId) return;
  thread.replyingMembershipId = null;
  thread.replyingAt = null;
}

/** The member another member sees replying in the thread, if any. */
export function replyingSeenBy(thread: ThreadRecord | undefined, viewerMembershipId: string, now: number): string | null {
  if (!thread?.replyingMembershipId || thread.replyingMembershipId === viewerMembershipId) return null;
  const at = thread.replyingAt === null ? Number.NaN : Date.parse(thread.replyingAt);
  return now - at < replyingLapseMs ? thread.replyingMembershipId : null;
}
