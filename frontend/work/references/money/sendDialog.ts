import { createContext, type ComponentType } from "react";
import type { Payment } from "../../../core/contract/index.js";

/** What the money card hands the dialog that sends payments on to a department. */
export interface SendPaymentsDialogProps {
  payments: Payment[];
  onClose(): void;
  /** Called once the server accepted the payments. */
  onSent(): void;
}

export type SendPaymentsDialog = ComponentType<SendPaymentsDialogProps>;

/**
 * The Business workspace's dialog that sends payments on to a department, loaded on first use;
 * the frame that mounts the references provides it. Without it nothing is offered for sending.
 */
export const DepartmentSendDialog = createContext<SendPaymentsDialog | null>(null);
