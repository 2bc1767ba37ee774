import { useRef, useState, type ReactNode } from "react";
import type { PaymentAction, PaymentDetail } from "../../core/contract/index.js";
import { useFocusStays } from "../../shell/focusMoves.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { paymentSteps, type PaymentStep, type PaymentWrite } from "./paymentWrites.js";

export type PaneDialog = "markPaid" | "send" | "repeat";

/** A footer button: what it reads, how it looks and what it does. */
export interface FooterButton {
  label: string;
  className: string;
  /** A request for the pane's write, a dialog to open, or the question form. */
  effect: { step: PaymentStep } | { dialog: PaneDialog } | { ask: true };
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
    ["approve", { label: "Approve", className: primary, effect: { step: paymentSteps.approve(id) } }],
    ["reject", { label: "Decline", className: ghost, effect: { step: paymentSteps.decline(id) } }],
    ["start_processing", { label: "Start processing", className: primary, effect: { step: paymentSteps.setStatus(id, "PROCESSING") } }],
    ["need_information", { label: "Need information", className: ghost, effect: { ask: true } }],
    ["mark_paid", { label: "Mark paid", className: primary, effect: { dialog: "markPaid" } }],
    ["unblock", { label: "Unblock", className: ghost, effect: { step: paymentSteps.setStatus(id, "PROCESSING") } }],
    ["cancel", { label: "Cancel", className: `${ghost} btn-danger`, effect: { step: paymentSteps.setStatus(id, "CANCELLED") } }],
  ];
  return [
    ...offered.filter(([action]) => payment.actions.includes(action)).map(([, button]) => button),
    { label: "Repeat this", className: ghost, effect: { dialog: "repeat" } },
  ];
}

const firstAction = (footer: HTMLElement) => footer.querySelector<HTMLElement>(".write-button:not(:disabled)");

export interface PaymentActionsProps {
  payment: PaymentDetail;
  /** The pane's write: a footer step runs under its button's label. */
  write: PaymentWrite;
  onOpen(dialog: PaneDialog): void;
  /** Stands first in the footer. */
  leading?: ReactNode;
}

/** The pane's footer, and the question form of "Need information" above it while it is open. */
export function PaymentActions({ payment, write, onOpen, leading }: PaymentActionsProps) {
  const [asking, setAsking] = useState(false);
  const [question, setQuestion] = useState("");
  const busy = write.running !== null;
  // A step's button goes (Approve) or is disabled while it runs: the focus comes back to the first action left.
  const footer = useRef<HTMLElement>(null);
  useFocusStays(footer, firstAction);

  const ask = async () => {
    const text = question.trim();
    if (text === "") return;
    const outcome = await write.run("Ask", paymentSteps.setStatus(payment.id, "NEEDS_INFO", text));
    if (!outcome.done) return;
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
          <WriteButton type="submit" className="btn-primary btn-small" busy={write.running === "Ask"} busyLabel="Asking…" disabled={busy || question.trim() === ""}>
            Ask
          </WriteButton>
          <button type="button" className="btn-ghost btn-small" onClick={() => setAsking(false)}>
            Cancel
          </button>
        </form>
      )}
      <footer ref={footer} className="payments-actions">
        {leading}
        {footerButtons(payment).map(({ label, className, effect }) => (
          <WriteButton
            key={label}
            className={className}
            busy={write.running === label}
            busyLabel="Working…"
            disabled={busy}
            onClick={() => {
              if ("step" in effect) void write.run(label, effect.step);
              else if ("dialog" in effect) onOpen(effect.dialog);
              else setAsking(true);
            }}
          >
            {label}
          </WriteButton>
        ))}
      </footer>
    </>
  );
}
