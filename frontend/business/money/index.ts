// The money area and the registers beside it, as the Business frame mounts them.
export { MoneyPage } from "./MoneyPage.js";
export { ApprovalsQueue } from "./approvals/ApprovalsQueue.js";
export { CataloguePage } from "./catalogue/CataloguePage.js";
export { PurchaseOrdersPage } from "./purchasing/PurchaseOrdersPage.js";
