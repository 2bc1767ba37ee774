import { onFirstUse } from "../shell/onFirstUse.js";

// The mail dialogs, each fetched the first time a window opens it.
export const ComposeModal = onFirstUse(() => import("./compose/index.js").then((m) => m.ComposeModal), null);
export const SendUndoToast = onFirstUse(() => import("./compose/index.js").then((m) => m.SendUndoToast), null);
export const ConnectMailboxDialog = onFirstUse(() => import("./connect/index.js").then((m) => m.ConnectMailboxDialog), null);
export const LinkReferenceDialog = onFirstUse(() => import("./link/LinkReferenceDialog.js").then((m) => m.LinkReferenceDialog), null);
