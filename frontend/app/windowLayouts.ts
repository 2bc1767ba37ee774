import type { WindowLayouts } from "../shell/windowLayouts.js";
import { BusinessWorkspace } from "./frame/BusinessWorkspace.js";
import { MainFrame } from "./frame/MainFrame.js";
import { MessageWindowShell } from "./windows/MessageWindowShell.js";
import { PanelWindowShell } from "./windows/PanelWindowShell.js";

/** The application's layouts for the router. */
export const appWindowLayouts: WindowLayouts = {
  MailWorkspace: MainFrame,
  BusinessWorkspace,
  PanelWindow: PanelWindowShell,
  MessageWindow: MessageWindowShell,
};
