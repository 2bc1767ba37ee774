export { StructurePage } from "./StructurePage.js";
export { PositionsPage } from "./PositionsPage.js";
