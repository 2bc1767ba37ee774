import { useState, type ReactNode } from "react";
import { apiClient } from "../../core/api/index.js";
import type { PaymentAction, PaymentDetail } from "../../core/contract/index.js";

export type Step = () => Promise<unknown>;
export type PaneDialog = "markPaid" | "send" | "repeat";

/** A footer button: what it reads, how it looks and what it does. */
export interface FooterButton {
  label: string;
  className: string;
  /** A request for the action runner, a dialog to open, or the question form. */
  effect: { step: Step } | { dialog: PaneDialog } | { ask: true };
}

const primary = "btn-primary btn-small";
const ghost = "btn-ghost btn-small";

/** The workflow buttons the payment's `actions` allow, in footer order; "Repeat this" always ends it. */
export function footerButtons(payment: Pick<PaymentDetail, "id" | "actions" | "checkOutcome">): FooterButton[] {
  const { id } = payment;
  const offered: [PaymentAction, FooterButton][] = [
    [
      "send",
      payment.checkOutcome === "MISMATCH"
        ? { label: "Send anyway", className: ghost, effect: { dialog: "send" } }
        : { label: "Send to a department", className: primary, effect: { dialog: "send" } },
    ],
    ["approve", { label: "Approve", className: primary, effect: { step: () => apiClient.decidePaymentApproval(id, "APPROVE", null) } }],
    ["reject", { label: "Decline", className: ghost, effect: { step: () => apiClient.decidePaymentApproval(id, "REJECT", null) } }],
    ["start_processing", { label: "Start processing", className: primary, effect: { step: () => apiClient.setPaymentStatus(id, "PROCESSING", null) } }],
    ["need_information", { label: "Need information", className: ghost, effect: { ask: true } }],
    ["mark_paid", { label: "Mark paid", className: primary, effect: { dialog: "markPaid" } }],
    ["unblock", { label: "Unblock", className: ghost, effect: { step: () => apiClient.setPaymentStatus(id, "PROCESSING", null) } }],
    ["cancel", { label: "Cancel", className: `${ghost} btn-danger`, effect: { step: () => apiClient.setPaymentStatus(id, "CANCELLED", null) } }],
  ];
  return [
    ...offered.filter(([action]) => payment.actions.includes(action)).map(([, button]) => button),
    { label: "Repeat this", className: ghost, effect: { dialog: "repeat" } },
  ];
}

export interface PaymentActionsProps {
  payment: PaymentDetail;
  busy: boolean;
  run(step: Step): Promise<void>;
  onOpen(dialog: PaneDialog): void;
  /** Stands first in the footer. */
  leading?: ReactNode;
}

/** The pane's footer, and the question form of "Need information" above it while it is open. */
export function PaymentActions({ payment, busy, run, onOpen, leading }: PaymentActionsProps) {
  const [asking, setAsking] = useState(false);
  const [question, setQuestion] = useState("");

  const ask = async () => {
    const text = question.trim();
    if (text === "") return;
    await run(() => apiClient.setPaymentStatus(payment.id, "NEEDS_INFO", text));
    setQuestion("");
    setAsking(false);
  };

  return (
    <>
      {asking && (
        <form
          className="payments-ask"
          onSubmit={(event) => {
            event.preventDefault();
            void ask();
          }}
        >
          <label>
            What is missing?
            <input autoFocus value={question} placeholder="Missing supplier bank details" onChange={(event) => setQuestion(event.target.value)} />
          </label>
          <button type="submit" className="btn-primary btn-small" disabled={busy || question.trim() === ""}>
            Ask
          </button>
          <button type="button" className="btn-ghost btn-small" onClick={() => setAsking(false)}>
            Cancel
          </button>
        </form>
      )}
      <footer className="payments-actions">
        {leading}
        {footerButtons(payment).map(({ label, className, effect }) => (
          <button
            key={label}
            type="button"
            className={className}
            disabled={busy}
            onClick={() => {
              if ("step" in effect) void run(effect.step);
              else if ("dialog" in effect) onOpen(effect.dialog);
              else setAsking(true);
            }}
          >
            {label}
          </button>
        ))}
      </footer>
    </>
  );
}
