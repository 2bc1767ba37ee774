export { StructurePage } from "./StructurePage.js";
