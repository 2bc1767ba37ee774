export { TeamActivityPanel } from "./TeamActivityPanel.js";
export { TeamActivitySettings } from "./TeamActivitySettings.js";
