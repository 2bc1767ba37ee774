export { AccessMatrix } from "./AccessMatrix.js";
export { PersonAccessPanel } from "./PersonAccessPanel.js";
