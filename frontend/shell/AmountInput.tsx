import { useId, type InputHTMLAttributes } from "react";
import { formatMoney, readAmount } from "../core/money/index.js";

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange" | "type" | "inputMode">;

/**
 * A money field: the typed text as it stands, and beside it the amount it will send, written as
 * amounts are shown everywhere, or the sentence saying why the text reads as no amount. Nothing
 * shows beside an empty field.
 */
export function AmountInput({ label, value, currency, onValue, ...input }: InputProps & {
  label: string;
  value: string;
  currency: string;
  onValue: (typed: string) => void;
}) {
  const noteId = useId();
  const reading = readAmount(value);
  const blank = value.trim() === "";
  return (
    <>
      <input
        {...input}
        type="text"
        inputMode="decimal"
        aria-label={label}
        aria-describedby={[input["aria-describedby"], blank ? undefined : noteId].filter(Boolean).join(" ") || undefined}
        aria-invalid={input["aria-invalid"] === true || (!blank && reading.problem !== null)}
        value={value}
        onChange={(event) => onValue(event.target.value)}
      />
      {!blank && (
        <span id={noteId} className={reading.problem === null ? "amount-to-send muted small" : "form-error"}>
          {reading.problem ?? formatMoney(reading.minor, currency)}
        </span>
      )}
    </>
  );
}
