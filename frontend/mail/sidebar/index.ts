// The mail side bar.
export { MailSidebar } from "./MailSidebar.js";
export { FootNav } from "./FootNav.js";
export { SyncFooter } from "./SyncFooter.js";
export { runFolderCommand } from "./runFolderCommand.js";
