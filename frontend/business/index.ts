// The Business workspace, loaded the first time a window switches to it, with its own style sheet.
import "../styles/sheets/business.js";
// The people pages draw with the settings family.
import "../styles/sheets/settings.js";

export { ManagementShell } from "./frame/ManagementShell.js";
export { loadContactsView } from "./directory/index.js";
export { PaymentsView, SendToDepartmentDialog, SendToFinanceDrawer } from "./payments/index.js";
