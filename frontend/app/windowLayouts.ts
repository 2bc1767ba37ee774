import type { WindowLayouts } from "../shell/windowLayouts.js";
import { MainFrame } from "./frame/MainFrame.js";
import { MessageWindowShell } from "./windows/MessageWindowShell.js";
import { PanelWindowShell } from "./windows/PanelWindowShell.js";

/** The application's layouts for the router; the Business pane keeps its place holder until it is built. */
export const appWindowLayouts: Omit<WindowLayouts, "BusinessWorkspace"> = {
  MailWorkspace: MainFrame,
  PanelWindow: PanelWindowShell,
  MessageWindow: MessageWindowShell,
};
