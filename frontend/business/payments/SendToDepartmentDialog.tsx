import { useState } from "react";
import { inputLimits, SendPaymentsRequest, type Payment } from "../../core/contract/index.js";
import { formatMoney } from "../../core/money/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { sendInBatches } from "./sendInBatches.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface SendToDepartmentDialogProps {
  payments: Payment[];
  onClose(): void;
  /** Called once every payment was accepted. */
  onSent(): void;
}

const recommendedBases = new Set(["CONFIGURED", "LEARNED"]);
const noteLimits = inputLimits(SendPaymentsRequest.shape.note);

const peopleText = (count: number) => `${count} ${count === 1 ? "person" : "people"}`;

function ackText(mismatching: number): string {
  return mismatching === 1
    ? "This payment does not match the contract. Send it anyway."
    : `${mismatching} of these do not match the contract. Send them anyway.`;
}

/** Hands payments to the department that deals with them; the first one's recommendation stands for all. */
export function SendToDepartmentDialog({ payments: given, onClose, onSent }: SendToDepartmentDialogProps) {
  // What is still to send: after a partly refused send only the refused payments stay.
  const [payments, setPayments] = useState(given);
  // Until the user picks one, the recommended department is the choice.
  const [picked, setPicked] = useState<string | null>(null);
  const [elsewhere, setElsewhere] = useState(false);
  const [note, setNote] = useState("");
  const [acknowledged, setAcknowledged] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const write = useWrite();
  const firstId = given[0]?.id;

  // Neither read's failure is shown: without them the dialog offers no department to send to.
  const departments = useRead((api) => api.departments(), [], { failure: { empty: [] } }).data ?? [];
  const destination =
    useRead((api) => (firstId ? api.paymentDestination(firstId) : Promise.resolve(null)), [firstId], { failure: { empty: null } }).data ?? null;
  const chosen = picked ?? destination?.departmentId ?? null;

  const mismatching = payments.filter((p) => p.checkOutcome === "MISMATCH").length;
  const recommendation = !elsewhere && destination?.departmentId ? destination : null;
  const sending = write.running !== null;
  const canSend = chosen !== null && (mismatching === 0 || acknowledged);

  const send = async () => {
    if (chosen === null) return;
    setError(null);
    const trimmed = note.trim();
    const fields = { departmentId: chosen, note: trimmed === "" ? null : trimmed, acknowledgeMismatch: mismatching > 0 && acknowledged };
    const sent = await write.run(true, (api) => sendInBatches(api, payments.map((p) => p.id), fields));
    if (!sent.done) return;
    const outcome = sent.value;
    if (outcome.failed.length === 0) {
      onSent();
      return;
    }
    if (outcome.sent.length > 0) {
      const refused = new Set(outcome.failed);
      setPayments(payments.filter((p) => refused.has(p.id)));
      setError(`${outcome.sent.length} sent. ${outcome.failed.length} could not be — ${outcome.failure}`);
    } else setError(outcome.failure);
  };

  return (
    <Dialog className="modal send-payment-modal" label="Send payment" onEscape={onClose} onBackdrop={onClose}>
      <DialogHead
        className="panel-head"
        title={payments.length === 1 ? "Send this payment" : `Send ${payments.length} payments`}
        onClose={onClose}
      />
      <div className="modal-body">
        <ul className="send-payment-list">
          {payments.map((p) => (
            <li key={p.id}>
              <span>{p.counterpartyName || p.title}</span>
              <strong>{formatMoney(p.amountMinor, p.currency)}</strong>
              {p.checkOutcome === "MISMATCH" && <span className="set-badge tone-bad">Does not match the contract</span>}
              {p.checkOutcome === "PASSED" && <span className="set-badge tone-ok">Contract checked</span>}
            </li>
          ))}
        </ul>
        <section className="send-payment-dest">
          <h3>Send to</h3>
          {recommendation ? (
            <div className="send-payment-pick is-recommended">
              <strong>{recommendation.departmentName}</strong>
              <span className="muted small">
                {`${recommendedBases.has(recommendation.basis) ? "Recommended" : "The only department"} · ${recommendation.reason}`}
              </span>
              <button type="button" className="link-button" onClick={() => setElsewhere(true)}>
                Send elsewhere…
              </button>
            </div>
          ) : (
            <div className="send-payment-choices">
              {departments.length === 0 ? (
                <p className="muted">No department is set up yet. An Owner or Admin adds one in Settings → Work configuration → Payment routing.</p>
              ) : (
                departments.map((d) => (
                  <label key={d.id} className={d.id === chosen ? "send-payment-pick is-active" : "send-payment-pick"}>
                    <input type="radio" name="department" checked={d.id === chosen} onChange={() => setPicked(d.id)} />
                    <span>
                      <strong>{d.name}</strong>
                      <span className="muted small">{peopleText(d.memberCount) + (d.openPayments > 0 ? ` · ${d.openPayments} open` : "")}</span>
                    </span>
                  </label>
                ))
              )}
            </div>
          )}
        </section>
        {destination?.approvalRequired && (
          <div className="banner banner-info small">
            {`This is above the approval threshold, so it goes to ${destination.approverLabel ?? ""} first and reaches the department once approved.`}
          </div>
        )}
        {mismatching > 0 && (
          <label className="send-payment-ack">
            <input type="checkbox" checked={acknowledged} onChange={(event) => setAcknowledged(event.target.checked)} />
            <span>{ackText(mismatching)}</span>
          </label>
        )}
        <label className="send-payment-note">
          <span>
            Anything to add? <span className="muted">Optional</span>
          </span>
          <textarea
            rows={2}
            value={note}
            placeholder="The context is already attached — only add what it does not say."
            {...noteLimits}
            onChange={(event) => setNote(event.target.value)}
          />
        </label>
        <LengthCounter value={note} max={noteLimits.maxLength} />
        <FailureLine text={error} />
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={onClose}>
          Cancel
        </button>
        <WriteButton className="btn-primary" busy={sending} busyLabel="Sending…" disabled={!canSend} onClick={() => void send()}>
          Send
        </WriteButton>
      </div>
    </Dialog>
  );
}
