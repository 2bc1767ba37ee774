/** How long the window goes on from its copies after the last successful session check. */
export const LOCK_AFTER_MS = 86_400_000;

/**
 * Why the window is locked: `stale` when the last check is too old, `never` when no check was
 * recorded, `no_copy` when the check is recent but there is no offline copy to go on from.
 */
export type LockReason = "stale" | "never" | "no_copy";

export type OfflineDecision = { locked: false } | { locked: true; lockReason: LockReason };

/** Whether a window that cannot reach the server goes on from its copy or locks. */
export function decideOffline(checkedAt: number | null, now: number, hasCopy: boolean): OfflineDecision {
  if (checkedAt === null) return { locked: true, lockReason: "never" };
  if (now - checkedAt > LOCK_AFTER_MS) return { locked: true, lockReason: "stale" };
  return hasCopy ? { locked: false } : { locked: true, lockReason: "no_copy" };
}
