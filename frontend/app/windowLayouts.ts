import type { WindowLayouts } from "../shell/windowLayouts.js";
import { BusinessFrameToCome } from "./frame/BusinessFrameToCome.js";
import { MainFrame } from "./frame/MainFrame.js";
import { MessageWindowShell } from "./windows/MessageWindowShell.js";
import { PanelWindowShell } from "./windows/PanelWindowShell.js";

/** The application's layouts for the router; the Business pane is a frame that holds its place until it is built. */
export const appWindowLayouts: WindowLayouts = {
  MailWorkspace: MainFrame,
  BusinessWorkspace: BusinessFrameToCome,
  PanelWindow: PanelWindowShell,
  MessageWindow: MessageWindowShell,
};
