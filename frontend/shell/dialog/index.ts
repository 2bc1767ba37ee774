export { CloseButton, Dialog, DialogHead, DialogTitle } from "./Dialog.js";
export type { DialogProps } from "./Dialog.js";
export { dialogShown } from "./openDialogs.js";
export { ConfirmDialog } from "./ConfirmDialog.js";
