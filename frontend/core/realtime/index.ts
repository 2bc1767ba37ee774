export { subscribeMailboxSync } from "./mailboxSync.js";
export type { MailboxSyncHandle } from "./mailboxSync.js";
