import type { Payment } from "../../../core/contract/index.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { ReferencePaymentCard } from "./ReferencePaymentCard.js";

export interface PaymentsColumnProps {
  title: string;
  hint: string;
  rows: Payment[];
  onSend?(payments: Payment[]): void;
  /** Opens the add form for this column's direction. */
  onAdd(): void;
}

export function PaymentsColumn({ title, hint, rows, onSend, onAdd }: PaymentsColumnProps) {
  return (
    <section className="payments-panel-column">
      <header>
        <strong>{title}</strong>
        <span className="muted small">{hint}</span>
      </header>
      {rows.length === 0 ? (
        <button type="button" className="payments-panel-empty" onClick={onAdd}>
          <Icon name="plus" size={13} /> Add one
        </button>
      ) : (
        <ul>
          {rows.map((payment) => (
            <li key={payment.id}>
              <ReferencePaymentCard payment={payment} onSend={onSend} />
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
