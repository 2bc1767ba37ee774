import { lazy } from "react";

// The mail dialogs, each fetched the first time a window opens it.
export const ComposeModal = lazy(() => import("./compose/index.js").then((m) => ({ default: m.ComposeModal })));
export const SendUndoToast = lazy(() => import("./compose/index.js").then((m) => ({ default: m.SendUndoToast })));
export const ConnectMailboxDialog = lazy(() =>
  import("./connect/index.js").then((m) => ({ default: m.ConnectMailboxDialog })),
);
