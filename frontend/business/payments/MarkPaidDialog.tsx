import { useState } from "react";
import { checkFields, inputLimits, MarkPaidRequest, type Payment } from "../../core/contract/index.js";
import { formatMoney, parseAmountMinor, todayIsoDate } from "../../core/money/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { AmountInput } from "../../shell/AmountInput.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { paymentSteps, usePaymentWrite, type PaymentStep } from "./paymentWrites.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface MarkPaidDialogProps {
  payment: Pick<Payment, "id" | "counterpartyName" | "title" | "amountMinor" | "currency">;
  onClose(): void;
  /** Called once the payment was recorded as paid. */
  onDone(): void;
}

const orNull = (text: string) => text.trim() || null;
const fields = MarkPaidRequest.shape;

/** Records on which day and how much of a payment was settled; a partial amount is flagged first. */
export function MarkPaidDialog({ payment, onClose, onDone }: MarkPaidDialogProps) {
  const [paidOn, setPaidOn] = useState(todayIsoDate);
  const [amount, setAmount] = useState(() => (payment.amountMinor / 100).toFixed(2));
  const [reference, setReference] = useState("");
  const [method, setMethod] = useState("");
  const [note, setNote] = useState("");
  const [extras, setExtras] = useState(false);
  const write = usePaymentWrite();

  const amountMinor = parseAmountMinor(amount);
  const partial = amountMinor !== null && amountMinor !== payment.amountMinor;

  const record = async () => {
    if (amountMinor === null) return;
    const body = { paidOn, amountMinor, method: orNull(method), paymentReference: orNull(reference), note: orNull(note) };
    const step: PaymentStep = (api) => {
      checkFields([
        ["Payment date", fields.paidOn, body.paidOn],
        ["Reference", fields.paymentReference, body.paymentReference],
        ["Method", fields.method, body.method],
        ["Note", fields.note, body.note],
      ]);
      return paymentSteps.markPaid(payment.id, body)(api);
    };
    const outcome = await write.run("markPaid", step, "That could not be recorded");
    if (outcome.done) onDone();
  };

  return (
    <Dialog className="modal mark-paid-modal" label="Mark paid" onEscape={onClose} onBackdrop={onClose}>
      <DialogHead className="panel-head" title="Mark paid" onClose={onClose} />
      <div className="modal-body">
        <p className="muted">{`${payment.counterpartyName || payment.title} · ${formatMoney(payment.amountMinor, payment.currency)}`}</p>
        <div className="mark-paid-fields">
          <label>
            Payment date
            <input type="date" value={paidOn} onChange={(event) => setPaidOn(event.target.value)} />
          </label>
          <label>
            Amount paid
            <AmountInput label="Amount paid" value={amount} currency={payment.currency} onValue={setAmount} />
          </label>
        </div>
        {partial && <div className="banner banner-warn small">That is not the full amount. The difference stays visible on the payment.</div>}
        {extras ? (
          <div className="mark-paid-fields">
            <label>
              Payment reference
              <input value={reference} placeholder="Transfer or receipt number" {...inputLimits(fields.paymentReference)} onChange={(event) => setReference(event.target.value)} />
            </label>
            <label>
              Method
              <input value={method} placeholder="Transfer, card, cash" {...inputLimits(fields.method)} onChange={(event) => setMethod(event.target.value)} />
            </label>
            <label className="mark-paid-wide">
              Note
              <input value={note} {...inputLimits(fields.note)} onChange={(event) => setNote(event.target.value)} />
            </label>
          </div>
        ) : (
          <button type="button" className="link-button" onClick={() => setExtras(true)}>
            <Icon name="plus" size={13} /> Add reference, method or a note
          </button>
        )}
        <p className="muted small">Attach the receipt from Files once you have it — the payment keeps a link to it, not a second copy.</p>
        <FailureLine text={write.error} />
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={onClose}>
          Cancel
        </button>
        <WriteButton className="btn-primary" busy={write.running !== null} busyLabel="Recording…" disabled={amountMinor === null} onClick={() => void record()}>
          Mark paid
        </WriteButton>
      </div>
    </Dialog>
  );
}
