import type { MailboxRecord } from "../state/records.js";
import type { Column, RealtimeService } from "./service.js";

// The realtime row of a mailbox's sync state, as the table `mailbox_sync_state` holds it.

export type SyncStateRow = Record<string, unknown>;

const columns: Column[] = [
  { name: "organization_id", type: "uuid" },
  { name: "mailbox_id", type: "uuid" },
  { name: "indexed_count", type: "int4" },
  { name: "backlog_depth", type: "int4" },
  { name: "error_class", type: "text" },
  { name: "last_success_at", type: "timestamptz" },
  { name: "updated_at", type: "timestamptz" },
];

export function syncStateRow(mailbox: MailboxRecord, updatedAt: string): SyncStateRow {
  return {
    organization_id: mailbox.organizationId,
    mailbox_id: mailbox.id,
    indexed_count: mailbox.sync.indexedCount,
    backlog_depth: mailbox.sync.backlogDepth,
    error_class: mailbox.sync.errorClass,
    last_success_at: mailbox.sync.lastSuccessAt,
    updated_at: updatedAt,
  };
}

/** Pushes the mailbox's row as it is now, after `old`; answers how many subscribers got it. */
export function publishSyncState(realtime: RealtimeService, mailbox: MailboxRecord, old: SyncStateRow, updatedAt: string): number {
  return realtime.publishUpdate("mailbox_sync_state", columns, syncStateRow(mailbox, updatedAt), old, mailbox.organizationId);
}
