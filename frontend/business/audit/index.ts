export { AuditTrailPage } from "./AuditTrailPage.js";
