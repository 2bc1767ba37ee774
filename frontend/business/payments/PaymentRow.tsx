import type { Payment } from "../../core/contract/index.js";
import { formatMoney, paymentDueLabel, paymentKindLabel, paymentStatusLabel, paymentStatusTone } from "../../core/money/index.js";
import type { RowPlace } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";

export interface PaymentRowProps {
  payment: Payment;
  active: boolean;
  selectable: boolean;
  selected: boolean;
  onToggle(): void;
  onOpen(): void;
  /** Where the row stands in the list it is drawn in. */
  place?: RowPlace;
}

/** One payment of the list. */
export function PaymentRow({ payment, active, selectable, selected, onToggle, onOpen, place }: PaymentRowProps) {
  const out = payment.direction === "OUT";
  const sub = [paymentKindLabel(payment.kind), payment.installmentLabel, payment.referenceTitle].filter(Boolean).join(" · ");
  return (
    <li className={active ? "payments-row is-active" : "payments-row"} {...place}>
      {selectable ? (
        <input type="checkbox" aria-label={`Select ${payment.title}`} checked={selected} onChange={onToggle} />
      ) : (
        <span className="payments-row-spacer" aria-hidden="true" />
      )}
      <button type="button" className="payments-row-main" onClick={onOpen}>
        <span className={out ? "payments-dir is-out" : "payments-dir is-in"}>
          <Icon name={out ? "send" : "download"} size={12} />
        </span>
        <span className="payments-row-text">
          <strong title={[payment.referenceExternalId, payment.counterpartyName || payment.title].filter(Boolean).join(" ")}>
            {payment.referenceExternalId && <span className="payments-ref">{payment.referenceExternalId}</span>}
            <span dir="auto">{payment.counterpartyName || payment.title}</span>
          </strong>
          <span className="muted small" title={sub}>
            {sub}
          </span>
        </span>
        <span className="payments-row-amount">{formatMoney(payment.amountMinor, payment.currency)}</span>
        <span className={payment.overdue ? "payments-due is-bad" : "payments-due"}>{paymentDueLabel(payment) ?? "—"}</span>
        <span className={`set-badge tone-${paymentStatusTone(payment.status)}`}>{paymentStatusLabel(payment)}</span>
        {payment.checkOutcome === "MISMATCH" && (
          <span className="set-badge tone-warn" title="Does not match the contract">
            <Icon name="alert" size={12} /> Review
          </span>
        )}
      </button>
    </li>
  );
}
