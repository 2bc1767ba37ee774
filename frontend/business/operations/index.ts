export { OperationsWorkPage } from "./OperationsWorkPage.js";
