import type { ApiClient } from "../../core/api/index.js";
import { useMailStore } from "../../core/stores/index.js";

// Writes on a connected mailbox that the mail and the AI settings both offer. Both draw the
// mailboxes from the mail store's list, which is read again once the server holds the change.

/** Sets how far back the AI reads a mailbox; null is the whole history. */
export async function setMailboxAiWindow(api: ApiClient, mailboxId: string, windowDays: number | null): Promise<void> {
  await api.setAiWindow(mailboxId, windowDays);
  await useMailStore.getState().loadMailboxes();
}

/** Disconnects a mailbox; its indexed history stays on the server. */
export async function disconnectMailbox(api: ApiClient, mailboxId: string): Promise<void> {
  await api.disconnectMailbox(mailboxId);
  await useMailStore.getState().loadMailboxes();
}
