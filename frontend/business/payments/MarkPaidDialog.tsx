import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { Payment } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatMoney, parseAmountMinor, todayIsoDate } from "../../core/money/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { Icon } from "../../styles/icons/Icon.js";

export interface MarkPaidDialogProps {
  payment: Pick<Payment, "id" | "counterpartyName" | "title" | "amountMinor" | "currency">;
  onClose(): void;
  /** Called once the payment was recorded as paid. */
  onDone(): void;
}

const orNull = (text: string) => text.trim() || null;

/** Records on which day and how much of a payment was settled; a partial amount is flagged first. */
export function MarkPaidDialog({ payment, onClose, onDone }: MarkPaidDialogProps) {
  const [paidOn, setPaidOn] = useState(todayIsoDate);
  const [amount, setAmount] = useState(() => (payment.amountMinor / 100).toFixed(2));
  const [reference, setReference] = useState("");
  const [method, setMethod] = useState("");
  const [note, setNote] = useState("");
  const [extras, setExtras] = useState(false);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const amountMinor = parseAmountMinor(amount);
  const partial = amountMinor !== null && amountMinor !== payment.amountMinor;

  const record = async () => {
    if (amountMinor === null) return;
    setSaving(true);
    try {
      await apiClient.markPaymentPaid(payment.id, {
        paidOn,
        amountMinor,
        method: orNull(method),
        paymentReference: orNull(reference),
        note: orNull(note),
      });
      onDone();
    } catch (failure) {
      setError(errorText(failure, "That could not be recorded"));
    } finally {
      setSaving(false);
    }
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
            <input type="text" inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} />
          </label>
        </div>
        {partial && <div className="banner banner-warn small">That is not the full amount. The difference stays visible on the payment.</div>}
        {extras ? (
          <div className="mark-paid-fields">
            <label>
              Payment reference
              <input value={reference} placeholder="Transfer or receipt number" onChange={(event) => setReference(event.target.value)} />
            </label>
            <label>
              Method
              <input value={method} placeholder="Transfer, card, cash" onChange={(event) => setMethod(event.target.value)} />
            </label>
            <label className="mark-paid-wide">
              Note
              <input value={note} onChange={(event) => setNote(event.target.value)} />
            </label>
          </div>
        ) : (
          <button type="button" className="link-button" onClick={() => setExtras(true)}>
            <Icon name="plus" size={13} /> Add reference, method or a note
          </button>
        )}
        <p className="muted small">Attach the receipt from Files once you have it — the payment keeps a link to it, not a second copy.</p>
        {error && <p className="auth-error">{error}</p>}
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="btn-primary" disabled={saving || amountMinor === null} onClick={() => void record()}>
          {saving ? "Recording…" : "Mark paid"}
        </button>
      </div>
    </Dialog>
  );
}
