export { PeopleDirectoryPage } from "./PeopleDirectoryPage.js";
export { RoutingDepartmentsPage } from "./RoutingDepartmentsPage.js";
export { MailboxAccessTab } from "./MailboxAccessTab.js";
