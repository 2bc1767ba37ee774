export { StructurePage } from "./StructurePage.js";
export { PositionsPage } from "./PositionsPage.js";
export { EmploymentPage } from "./EmploymentPage.js";
export { OrganizationPage } from "./OrganizationPage.js";
