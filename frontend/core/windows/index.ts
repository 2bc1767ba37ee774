// Window operations and the cross-window bus between the main, panel and message windows.
export {
  currentMessageId,
  currentPanelName,
  isPanelName,
  isPanelWindow,
  panelWindows,
  parseMessageFragment,
  parsePanelFragment,
} from "./fragments.js";
export type { PanelName } from "./fragments.js";
export { mailViews } from "./mailViews.js";
export type { MailView } from "./mailViews.js";
export {
  closeCurrentWindow,
  closePanelWindow,
  focusMainWindow,
  openMessageWindow,
  openPanelWindow,
  panelWindowExists,
  panelWindowLabel,
} from "./windowOperations.js";
export { onPanelMessage, panelBusName, panelBusSourceId, postPanelMessage, readPanelEnvelope } from "./panelBus.js";
export type { PanelMessage } from "./panelBus.js";
