import type { RealtimeChannel } from "@supabase/supabase-js";
import { getAccessToken, getAuthClient, type AuthClient } from "../backend/index.js";

const COALESCE_MS = 400;
// A refused or dropped channel is tried again after 5 s, then after twice the last wait each time,
// up to 5 minutes; a channel that subscribes starts the waits afresh.
const RESUBSCRIBE_FIRST_MS = 5_000;
const RESUBSCRIBE_LONGEST_MS = 300_000;

/** The fields read of a changed `mailbox_sync_state` row, as the server names them. */
interface SyncStateRow {
  [column: string]: unknown;
  mailbox_id?: unknown;
  indexed_count?: unknown;
}

export interface MailboxSyncHandle {
  stop(): void;
}

// The client hands back the channel of a name while that channel exists, leaving or not;
// a new subscription of the same name waits until the old channel has left.
const leaving = new Map<string, Promise<unknown>>();

function leave(client: AuthClient, name: string, channel: RealtimeChannel): void {
  const left: Promise<unknown> = client
    .removeChannel(channel)
    .catch(() => {})
    .finally(() => {
      if (leaving.get(name) === left) leaving.delete(name);
    });
  leaving.set(name, left);
}

/**
 * Calls `onChange` when a mailbox of the organisation has indexed more mail, at most once per
 * 400 ms. The first row seen for a mailbox only records its count. Starts in the background;
 * after the channel fails or is closed by the server it subscribes again with the current token,
 * waiting longer after each attempt that does not subscribe.
 */
export function subscribeMailboxSync(organizationId: string, onChange: () => void): MailboxSyncHandle {
  const name = `mail:${organizationId}`;
  const counts = new Map<string, string>();
  let stopped = false;
  let client: AuthClient | undefined;
  let channel: RealtimeChannel | undefined;
  let coalescing: ReturnType<typeof setTimeout> | undefined;
  let retry: ReturnType<typeof setTimeout> | undefined;
  let wait = RESUBSCRIBE_FIRST_MS;

  const arm = () => {
    if (coalescing !== undefined || stopped) return;
    coalescing = setTimeout(() => {
      coalescing = undefined;
      onChange();
    }, COALESCE_MS);
  };

  const changed = (row: SyncStateRow) => {
    if (row.mailbox_id === undefined || row.mailbox_id === null) return;
    const mailboxId = String(row.mailbox_id);
    const count = row.indexed_count === undefined || row.indexed_count === null ? "" : String(row.indexed_count);
    const before = counts.get(mailboxId);
    counts.set(mailboxId, count);
    if (before !== undefined && before !== count) arm();
  };

  const resubscribe = () => {
    if (stopped) return;
    const delay = wait;
    wait = Math.min(wait * 2, RESUBSCRIBE_LONGEST_MS);
    retry = setTimeout(() => {
      retry = undefined;
      open().catch(resubscribe);
    }, delay);
  };

  const open = async () => {
    const opened = await getAuthClient();
    if (stopped) return;
    client = opened;
    const token = await getAccessToken();
    if (stopped) return;
    if (token) await opened.realtime.setAuth(token);
    await leaving.get(name);
    if (stopped) return;
    const current = opened
      .channel(name)
      .on<SyncStateRow>(
        "postgres_changes",
        { event: "UPDATE", schema: "public", table: "mailbox_sync_state", filter: `organization_id=eq.${organizationId}` },
        (payload) => changed(payload.new),
      );
    channel = current;
    current.subscribe((status) => {
      if (stopped || channel !== current) return;
      if (status === "SUBSCRIBED") {
        wait = RESUBSCRIBE_FIRST_MS;
        return;
      }
      channel = undefined;
      leave(opened, name, current);
      resubscribe();
    });
  };

  open().catch(() => {});

  return {
    stop() {
      if (stopped) return;
      stopped = true;
      clearTimeout(coalescing);
      clearTimeout(retry);
      if (client && channel) leave(client, name, channel);
      channel = undefined;
    },
  };
}
