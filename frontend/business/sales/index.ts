export { SalesLinesPanel } from "./SalesLinesPanel.js";
