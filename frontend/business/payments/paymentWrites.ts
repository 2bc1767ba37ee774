import type { ApiClient } from "../../core/api/index.js";
import type { MarkPaidRequest, PaymentStatus } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";

/** One request that changes a payment. */
export type PaymentStep = (api: ApiClient) => Promise<unknown>;

/** The requests behind a payment's actions, the same wherever an action is offered. */
export const paymentSteps = {
  confirm: (paymentId: string): PaymentStep => (api) => api.confirmPayment(paymentId),
  approve: (paymentId: string): PaymentStep => (api) => api.decidePaymentApproval(paymentId, "APPROVE", null),
  decline: (paymentId: string): PaymentStep => (api) => api.decidePaymentApproval(paymentId, "REJECT", null),
  setStatus: (paymentId: string, status: PaymentStatus, note: string | null = null): PaymentStep => (api) => api.setPaymentStatus(paymentId, status, note),
  check: (paymentId: string): PaymentStep => (api) => api.checkPaymentAgainstContract(paymentId),
  markPaid: (paymentId: string, body: MarkPaidRequest): PaymentStep => (api) => api.markPaymentPaid(paymentId, body),
};

/**
 * The one payment write a pane or dialog runs at a time, marked by the button that started it.
 * What it changed is read again by every screen that shows the payment, its counts and approvals.
 */
export function usePaymentWrite() {
  const write = useWrite<string>();
  return {
    running: write.running,
    error: write.error,
    clearError: write.clearError,
    run: (mark: string, step: PaymentStep, fallback = "That did not work") => write.run(mark, step, { fallback }),
  };
}

export type PaymentWrite = ReturnType<typeof usePaymentWrite>;
