import { useState } from "react";
import type { Payment, PaymentDirection } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { useRead } from "../../../shell/useRead.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { AddPaymentForm } from "./AddPaymentForm.js";
import { PaymentsColumn } from "./PaymentsColumn.js";
import type { SendPaymentsDialog } from "./sendDialog.js";

export interface ReferencePaymentsPanelProps {
  referenceId: string;
  /** The dialog that sends payments on to a department; without it nothing is offered for sending. */
  sendDialog?: SendPaymentsDialog;
}

const PAYMENT_CHANGES = ["payments"];

const COLUMNS: { direction: PaymentDirection; title: string; hint: string }[] = [
  { direction: "OUT", title: "Money out", hint: "What this workspace owes" },
  { direction: "IN", title: "Money in", hint: "What it is owed" },
];

/** The Money card of a reference: what it owes and is owed, with the steps each payment allows. */
export function ReferencePaymentsPanel(props: ReferencePaymentsPanelProps) {
  return <PaymentsPanel key={props.referenceId} {...props} />;
}

function PaymentsPanel({ referenceId, sendDialog: SendDialog }: ReferencePaymentsPanelProps) {
  // Every write to payments can change this reference's.
  const read = useRead((api) => api.referencePayments(referenceId), [referenceId], { refreshOn: PAYMENT_CHANGES });
  const [adding, setAdding] = useState<PaymentDirection | null>(null);
  const [sending, setSending] = useState<Payment[] | null>(null);
  const payments = read.data ?? [];
  const loading = read.loading && read.data === undefined;
  const failure = read.failed ? errorText(read.error, "Payments could not be loaded") : null;

  const onSend = SendDialog ? setSending : undefined;
  const sendable = payments.filter((p) => p.actions.includes("send"));

  return (
    <section className="context-card ref-panel payments-panel">
      <div className="context-card-head">
        <span className="card-icon tone-orange">
          <Icon name="receipt" size={14} />
        </span>
        <span>Money</span>
        <span className="count">{payments.length}</span>
        <span className="card-head-tools">
          {onSend && sendable.length > 1 && (
            <button type="button" className="link-button" onClick={() => onSend(sendable)}>
              {`Send ${sendable.length}`}
            </button>
          )}
          <button type="button" className="link-button" onClick={() => setAdding("OUT")}>
            <Icon name="plus" size={13} /> Add
          </button>
        </span>
      </div>
      {failure && <p className="muted small">{failure}</p>}
      {loading ? (
        <p className="muted small">Loading…</p>
      ) : (
        payments.length === 0 &&
        adding === null && (
          <p className="muted small">
            No payments yet. Zarim raises one when a proforma or invoice arrives, and you can add one by hand.
          </p>
        )
      )}
      <div className="payments-panel-columns">
        {COLUMNS.map(({ direction, title, hint }) => (
          <PaymentsColumn
            key={direction}
            title={title}
            hint={hint}
            rows={payments.filter((p) => p.direction === direction)}
            onSend={onSend}
            onAdd={() => setAdding(direction)}
          />
        ))}
      </div>
      {adding && (
        <AddPaymentForm
          key={adding}
          referenceId={referenceId}
          direction={adding}
          onClose={() => setAdding(null)}
          onCreated={() => setAdding(null)}
        />
      )}
      {SendDialog && sending && (
        <SendDialog
          payments={sending}
          onClose={() => setSending(null)}
          onSent={() => setSending(null)}
        />
      )}
    </section>
  );
}
