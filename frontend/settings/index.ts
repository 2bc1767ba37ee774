// The workspace settings screen, loaded on first use by the main frame, and the pages that
// other features mount on their own.
export { ZarimSettingsShell } from "./zarim/ZarimSettingsShell.js";
export { AccountShell } from "./account/AccountShell.js";
export { SupportModal } from "./help/SupportModal.js";
export { SignaturesPage } from "./signatures/SignaturesPage.js";
export { hasCapability } from "./capability.js";
export { MemberDetailPage } from "./people/MemberDetailPage.js";
export { MemberRow } from "./people/MemberRow.js";
export { NewDepartmentForm } from "./departments/NewDepartmentForm.js";
export { DepartmentDetailPage } from "./departments/DepartmentDetailPage.js";
export { MailboxAccessPage } from "./access/MailboxAccessPage.js";
export { RulesPage } from "./rules/RulesPage.js";
export { AiSettingsPage } from "./ai/AiSettingsPage.js";
export { StoragePage } from "./storage/StoragePage.js";
