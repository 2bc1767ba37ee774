export { PeopleDirectoryPage } from "./PeopleDirectoryPage.js";
export { RoutingDepartmentsPage } from "./RoutingDepartmentsPage.js";
