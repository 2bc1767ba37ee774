// Handing open work over before an absence.
export { HandoverPanel } from "./HandoverPanel.js";
