import { useState, type FormEvent } from "react";
import { CreatePaymentRequest, formProblem, inputLimits, PaymentKind, type PaymentDirection } from "../../../core/contract/index.js";
import { paymentKindLabel, readAmount } from "../../../core/money/index.js";
import { AmountInput } from "../../../shell/AmountInput.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { FailureLine } from "../../../shell/FailureLine.js";

/** The kinds a payment added by hand may take, in the contract's order; expense claims are raised elsewhere. */
const ADDABLE_KINDS = PaymentKind.options.filter((kind) => kind !== "EXPENSE");
const fields = CreatePaymentRequest.shape;
// Only the longest: a shorter code is refused with a sentence by the form's check, not held back by the browser.
const currencyLength = inputLimits(fields.currency).maxLength;

export interface AddPaymentFormProps {
  referenceId: string;
  direction: PaymentDirection;
  onClose(): void;
  onCreated(): void;
}

/** A payment of the reference added by hand; checks and refusals show in the form, which keeps its values. */
export function AddPaymentForm({ referenceId, direction, onClose, onCreated }: AddPaymentFormProps) {
  const out = direction === "OUT";
  const [name, setName] = useState("");
  const [amount, setAmount] = useState("");
  const [currency, setCurrency] = useState("EUR");
  const [kind, setKind] = useState<PaymentKind>(out ? "SUPPLIER" : "CLIENT");
  const [dueDate, setDueDate] = useState("");
  const write = useWrite();
  const [checkFailure, setFailure] = useState<string | null>(null);
  const failure = checkFailure ?? write.error;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const counterparty = name.trim();
    const { minor: amountMinor, problem } = readAmount(amount);
    if (!counterparty) return setFailure("Who is it with?");
    if (amountMinor === null) return setFailure(`Amount: ${problem}`);
    const refused = formProblem([
      [out ? "Pay to" : "Collect from", fields.counterpartyName, counterparty],
      ["Currency", fields.currency, currency.toUpperCase()],
    ]);
    if (refused) return setFailure(refused);
    setFailure(null);
    const outcome = await write.run(
      true,
      (api) =>
        api.createPayment({
          direction,
          kind,
          title: counterparty,
          counterpartyName: counterparty,
          amountMinor,
          currency: currency.toUpperCase(),
          referenceId,
          dueDate: dueDate || null,
          dueSource: dueDate ? "MANUAL" : null,
        }),
      { fallback: "That could not be saved" },
    );
    if (outcome.done) onCreated();
  };

  return (
    <form className="payments-add" onSubmit={(event) => void submit(event)}>
      <div className="payments-add-row">
        <label>
          {out ? "Pay to" : "Collect from"}
          <input
            autoFocus
            value={name}
            placeholder={out ? "Hotel Miramar" : "Client name"}
            {...inputLimits(fields.counterpartyName)}
            onChange={(event) => setName(event.target.value)}
          />
        </label>
        <label className="payments-add-amount">
          Amount
          <AmountInput label="Amount" value={amount} currency={currency} placeholder="4250,00" onValue={setAmount} />
        </label>
        <label className="payments-add-currency">
          Currency
          <input value={currency} maxLength={currencyLength} onChange={(event) => setCurrency(event.target.value.toUpperCase())} />
        </label>
      </div>
      <div className="payments-add-row">
        <label>
          Kind
          <select value={kind} onChange={(event) => setKind(event.target.value as PaymentKind)}>
            {ADDABLE_KINDS.map((option) => (
              <option key={option} value={option}>
                {paymentKindLabel(option)}
              </option>
            ))}
          </select>
        </label>
        <label>
          <span>
            Due date <span className="muted small">Optional</span>
          </span>
          <input type="date" value={dueDate} onChange={(event) => setDueDate(event.target.value)} />
        </label>
      </div>
      <FailureLine text={failure} />
      <div className="payments-add-actions">
        <WriteButton type="submit" busy={write.running !== null} className="btn-primary btn-small">
          Add payable
        </WriteButton>
        <button type="button" className="btn-ghost btn-small" onClick={onClose}>
          Cancel
        </button>
      </div>
    </form>
  );
}
