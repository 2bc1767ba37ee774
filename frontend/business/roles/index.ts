export { BusinessRolesPage } from "./BusinessRolesPage.js";
