export { MarkPaidDialog, type MarkPaidDialogProps } from "./MarkPaidDialog.js";
export { NewPaymentDialog, type NewPaymentProps } from "./NewPaymentDialog.js";
export { PaymentDetailPane, type PaymentDetailPaneProps } from "./PaymentDetailPane.js";
export { paymentSteps, usePaymentWrite, type PaymentStep, type PaymentWrite } from "./paymentWrites.js";
export { PaymentsView, type PaymentsViewProps } from "./PaymentsView.js";
export { SendToDepartmentDialog, type SendToDepartmentDialogProps } from "./SendToDepartmentDialog.js";
export { SendToFinanceDrawer, type SendToFinanceDrawerProps } from "./SendToFinanceDrawer.js";
