// Amounts arrive in hundredths of the currency unit and are shown in the system locale.

/** The amount in the locale's currency format with at least two decimals. */
export function formatMoney(amountMinor: number, currency: string): string {
  try {
    return new Intl.NumberFormat(undefined, { style: "currency", currency, minimumFractionDigits: 2 }).format(amountMinor / 100);
  } catch {
    return formatPlainMoney(amountMinor, currency);
  }
}

/** The amount with two decimals and a point, whatever the locale, then the currency code: "12.34 EUR". */
export function formatPlainMoney(amountMinor: number, currency: string): string {
  return `${(amountMinor / 100).toFixed(2)} ${currency}`.trimEnd();
}

/** Whole major units with the locale's digit grouping: "€" before the number for EUR, else the code after it. */
export function formatWholeMoney(amountMinor: number, currency: string): string {
  // Adding 0 turns the -0 of a small negative amount into 0, which formats without a sign.
  const whole = new Intl.NumberFormat(undefined, { maximumFractionDigits: 0 }).format(Math.round(amountMinor / 100) + 0);
  return currency === "EUR" ? `€${whole}` : `${whole} ${currency}`;
}

/** The amount in the locale's currency format with the currency's own number of decimals. */
export function formatCurrencyMoney(amountMinor: number, currency: string): string {
  const amount = amountMinor / 100;
  try {
    return new Intl.NumberFormat(undefined, { style: "currency", currency }).format(amount);
  } catch {
    return formatPlainMoney(amountMinor, currency);
  }
}

/** Each currency's whole-unit amount above 0, in the given order, joined by " · "; "" when none is. */
export function formatWholeMoneyList(amounts: readonly { currency: string; amountMinor: number }[]): string {
  return amounts
    .filter((entry) => entry.amountMinor > 0)
    .map((entry) => formatWholeMoney(entry.amountMinor, entry.currency))
    .join(" · ");
}
