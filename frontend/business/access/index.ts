export { AccessMatrix } from "./AccessMatrix.js";
