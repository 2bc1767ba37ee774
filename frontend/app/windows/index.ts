export { MessageWindowShell } from "./MessageWindowShell.js";
export { PanelWindowShell } from "./PanelWindowShell.js";
