export { ClientPortalPage } from "./ClientPortalPage.js";
