import { useId, useState } from "react";
import { readDecimal } from "../core/money/index.js";

/**
 * A number field that keeps the typed text while it has the focus, so "12," or "0." can be
 * typed on the way to a number; without the focus it shows the value as `shown` writes it.
 * Every keystroke hands on the number the text reads as (a decimal comma counts), or 0 for a
 * blank field. Text that reads as no number is kept as typed, also without the focus, marked
 * with why beside it, and hands nothing on: the value stays the last one that read.
 */
export function DecimalInput({ value, shown, onValue, label, disabled, read = readDecimal, explain }: {
  value: number;
  shown: (value: number) => string;
  onValue: (value: number) => void;
  /** How the typed text reads; an amount of money reads through the client's amount reader. */
  read?: (typed: string) => number | null;
  /** Why text reads as no number, in the reader's words; else "use a number". */
  explain?: (typed: string) => string | null;
  label: string;
  disabled: boolean;
}) {
  const [typed, setTyped] = useState<string | null>(null);
  const noteId = useId();
  const unread = typed !== null && typed.trim() !== "" && read(typed) === null;
  return (
    <>
      <input
        inputMode="decimal"
        aria-label={label}
        aria-invalid={unread}
        aria-describedby={unread ? noteId : undefined}
        disabled={disabled}
        value={typed ?? shown(value)}
        onFocus={() => setTyped(typed ?? shown(value))}
        onBlur={() => setTyped(unread ? typed : null)}
        onChange={(event) => {
          const text = event.target.value;
          setTyped(text);
          const number = read(text);
          if (number !== null || text.trim() === "") onValue(number ?? 0);
        }}
      />
      {unread && (
        <span id={noteId} className="form-error">
          {`${label}: ${explain?.(typed) ?? "use a number"}`}
        </span>
      )}
    </>
  );
}
