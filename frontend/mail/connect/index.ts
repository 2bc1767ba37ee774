// The mailbox connection dialog, mounted by the main frame while `MailStore.connectDialogOpen`.
export { ConnectMailboxDialog } from "./ConnectMailboxDialog.js";
