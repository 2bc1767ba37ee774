import { apiClient } from "../../core/api/index.js";
import type { Notification } from "../../core/contract/index.js";
import { showSystemNotice } from "../../core/notices/systemNotices.js";

const NOTICES_PER_LOAD = 5;

// Ids this page has handed to the operating system. Both application bars of the main window
// share it, so a notification is shown once per window even when their loads overlap.
const handedOver = new Set<string>();
// Ids the server did not take as delivered, with the notifications signal they were refused
// under. They are offered again by the next load of a new signal, not by the quiet re-read the
// refused mark itself starts: that would show them again at once, and again, while it refuses.
const refusedUnder = new Map<string, number>();

/**
 * Shows the first five unread, undelivered notifications meant for the operating system and
 * marks all of them delivered; answers the ids it handed over. `signal` is the notifications
 * signal the rows were loaded under.
 */
export async function deliverToSystem(rows: readonly Notification[], signal: number): Promise<string[]> {
  const due = rows.filter(
    (row) =>
      row.channel === "os" &&
      row.deliveredAt === null &&
      row.readAt === null &&
      !handedOver.has(row.id) &&
      refusedUnder.get(row.id) !== signal,
  );
  const ids = due.map((row) => row.id);
  if (ids.length === 0) return ids;
  for (const id of ids) {
    handedOver.add(id);
    refusedUnder.delete(id);
  }
  for (const row of due.slice(0, NOTICES_PER_LOAD)) await showSystemNotice(row.title, row.body ?? "");
  await apiClient.markNotificationsDelivered(ids).catch(() => {
    for (const id of ids) {
      handedOver.delete(id);
      refusedUnder.set(id, signal);
    }
  });
  return ids;
}
