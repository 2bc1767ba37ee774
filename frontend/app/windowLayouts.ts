import { onFirstUse } from "../shell/onFirstUse.js";
import { loadProductSheet } from "../styles/productSheet.js";
import { BusinessWorkspace } from "./frame/BusinessWorkspace.js";
import type { WindowLayouts } from "../shell/windowLayouts.js";

// Each layout arrives when a window first shows it, so the first screen does not wait for them.
const loadMainFrame = () => import("./frame/MainFrame.js");
const loadWindows = () => import("./windows/index.js");

/** The application's layouts for the router. */
export const appWindowLayouts: WindowLayouts = {
  MailWorkspace: onFirstUse(() => loadMainFrame().then((m) => m.MainFrame)),
  BusinessWorkspace,
  PanelWindow: onFirstUse(() => loadWindows().then((m) => m.PanelWindowShell)),
  MessageWindow: onFirstUse(() => loadWindows().then((m) => m.MessageWindowShell)),
};

/** Fetches the main window's frame, and the sheet it is drawn with, ahead of need. */
export const prefetchMainFrame = () => void Promise.all([loadMainFrame(), loadProductSheet()]).catch(() => undefined);
