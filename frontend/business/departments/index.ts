export { DepartmentBuilder } from "./DepartmentBuilder.js";
export { SetupChecklist } from "./SetupChecklist.js";
