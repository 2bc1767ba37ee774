import type { ReactNode } from "react";
import type { Payment } from "../../../core/contract/index.js";
import { formatMoney, paymentDueLabel, paymentKindLabel, paymentStatusLabel, paymentStatusTone } from "../../../core/money/index.js";
import { useNavigationStore } from "../../../core/stores/index.js";
import { dateFormatter } from "../../../shell/dates.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";

export interface ReferencePaymentCardProps {
  payment: Payment;
  /** Opens the send dialog with this payment; without it the card offers no sending. */
  onSend?(payments: Payment[]): void;
}

/** How far the amount is from the contract, when the server says. */
export function mismatchText({ expectedAmountMinor, differenceMinor, currency }: Payment): string {
  if (expectedAmountMinor == null || differenceMinor == null) return "Does not match the contract";
  return `${formatMoney(Math.abs(differenceMinor), currency)} ${differenceMinor > 0 ? "above" : "below"} the contracted amount`;
}

const sentMoment = (sentAt: string) => dateFormatter({ day: "numeric", month: "short", hour: "2-digit", minute: "2-digit" }).format(new Date(sentAt));

function ReviewLine({ children }: { children: ReactNode }) {
  return (
    <p className="payments-card-review">
      <Icon name="alert" size={13} />
      <span>{children}</span>
    </p>
  );
}

/** One payment of the reference with what the contract check found and the steps the server allows. */
export function ReferencePaymentCard({ payment, onSend }: ReferencePaymentCardProps) {
  const write = useWrite();
  const busy = write.running !== null;
  const openPayment = useNavigationStore((state) => state.openPayment);
  const mismatch = payment.checkOutcome === "MISMATCH";
  const due = paymentDueLabel(payment);

  // A refused confirmation goes to the window's notices.
  const confirm = () => write.run(true, (api) => api.confirmPayment(payment.id), { notice: true });

  return (
    <article className={mismatch ? "payments-card is-review" : "payments-card"}>
      <div className="payments-card-head">
        <strong>{payment.counterpartyName || payment.title}</strong>
        <span className="payments-card-amount">{formatMoney(payment.amountMinor, payment.currency)}</span>
      </div>
      <div className="payments-card-meta">
        <span className="muted small">{paymentKindLabel(payment.kind)}</span>
        {payment.installmentLabel && <span className="muted small">{payment.installmentLabel}</span>}
        {due && <span className={payment.overdue ? "payments-due is-bad" : "payments-due"}>{due}</span>}
        <span className={`set-badge tone-${paymentStatusTone(payment.status)}`}>{paymentStatusLabel(payment)}</span>
      </div>
      {payment.checkOutcome === "PASSED" && (
        <p className="payments-card-checks">
          <span className="tone-ok">
            <Icon name="check" size={13} /> Contract checked
          </span>
          {payment.dueSource === "CONTRACT_TERMS" && <span className="muted small">Due date from the contract terms</span>}
        </p>
      )}
      {mismatch && <ReviewLine>{mismatchText(payment)}</ReviewLine>}
      {!payment.confirmed && <ReviewLine>Zarim read this amount. Confirm it before sending it on.</ReviewLine>}
      {payment.infoRequest && <ReviewLine>{`${payment.assignedDepartmentName || "Finance"} asked: ${payment.infoRequest}`}</ReviewLine>}
      <div className="payments-card-actions">
        {payment.actions.includes("confirm") && (
          <button type="button" className="btn-primary btn-small" disabled={busy} onClick={() => void confirm()}>
            Confirm amount
          </button>
        )}
        {onSend && payment.actions.includes("send") && (
          <button
            type="button"
            className={mismatch ? "btn-ghost btn-small" : "btn-primary btn-small"}
            disabled={busy}
            onClick={() => onSend([payment])}
          >
            {mismatch ? "Send anyway" : "Send to Finance"}
          </button>
        )}
        {mismatch && (
          <button type="button" className="btn-primary btn-small" onClick={() => openPayment(payment.id)}>
            Review
          </button>
        )}
        <button type="button" className="link-button" onClick={() => openPayment(payment.id)}>
          Open payment
        </button>
      </div>
      {payment.sentAt && (
        <p className="muted small payments-card-sent">{`Sent by ${payment.sentByName || "someone"} · ${sentMoment(payment.sentAt)}`}</p>
      )}
    </article>
  );
}
