// Internal conversations between members.
export { ChatPanel } from "./ChatPanel.js";
