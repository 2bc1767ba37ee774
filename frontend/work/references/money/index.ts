export { AddPaymentForm, type AddPaymentFormProps } from "./AddPaymentForm.js";
export { PaymentsColumn, type PaymentsColumnProps } from "./PaymentsColumn.js";
export { ReferencePaymentCard, type ReferencePaymentCardProps } from "./ReferencePaymentCard.js";
export { ReferencePaymentsPanel, type ReferencePaymentsPanelProps } from "./ReferencePaymentsPanel.js";
export { DepartmentSendDialog } from "./sendDialog.js";
export type { SendPaymentsDialog, SendPaymentsDialogProps } from "./sendDialog.js";
