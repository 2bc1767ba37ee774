import { apiClient } from "../../core/api/index.js";
import type { Notification } from "../../core/contract/index.js";
import { showSystemNotice } from "../../core/notices/systemNotices.js";

const NOTICES_PER_LOAD = 5;

// Ids this page has handed to the operating system. Both application bars of the main window
// share it, so a notification is shown once per window even when their loads overlap; an id the
// server did not take as delivered is offered again by the next load.
const handedOver = new Set<string>();

/**
 * Shows the first five unread, undelivered notifications meant for the operating system and
 * marks all of them delivered; answers the ids it handed over.
 */
export async function deliverToSystem(rows: readonly Notification[]): Promise<string[]> {
  const due = rows.filter((row) => row.channel === "os" && row.deliveredAt === null && row.readAt === null && !handedOver.has(row.id));
  const ids = due.map((row) => row.id);
  if (ids.length === 0) return ids;
  for (const id of ids) handedOver.add(id);
  for (const row of due.slice(0, NOTICES_PER_LOAD)) await showSystemNotice(row.title, row.body ?? "");
  await apiClient.markNotificationsDelivered(ids).catch(() => {
    for (const id of ids) handedOver.delete(id);
  });
  return ids;
}
