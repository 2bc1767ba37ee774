import { useState } from "react";
import { readDecimal } from "../core/money/index.js";

/**
 * A number field that keeps the typed text while it has the focus, so "12," or "0." can be
 * typed on the way to a number; without the focus it shows the value as `shown` writes it.
 * Every keystroke hands on the number the text reads as (a decimal comma counts), or 0.
 */
export function DecimalInput({ value, shown, onValue, label, disabled, read = readDecimal }: {
  value: number;
  shown: (value: number) => string;
  onValue: (value: number) => void;
  /** How the typed text reads; an amount of money reads through the client's amount reader. */
  read?: (typed: string) => number | null;
  label: string;
  disabled: boolean;
}) {
  const [typed, setTyped] = useState<string | null>(null);
  return (
    <input
      inputMode="decimal"
      aria-label={label}
      disabled={disabled}
      value={typed ?? shown(value)}
      onFocus={() => setTyped(shown(value))}
      onBlur={() => setTyped(null)}
      onChange={(event) => {
        setTyped(event.target.value);
        onValue(read(event.target.value) ?? 0);
      }}
    />
  );
}
