// Amounts arrive in hundredths of the currency unit and are shown in the system locale.

// Formatters are made once per currency and kind: building one costs far more than formatting,
// and lists format every row on every draw. A code the locale data refuses throws on each try.
// They are kept by the formatting constructor that made them, so a constructor standing in another
// default locale gets formatters of its own.
const formatters = new WeakMap<typeof Intl.NumberFormat, Map<string, Intl.NumberFormat>>();
function formatter(key: string, options: Intl.NumberFormatOptions): Intl.NumberFormat {
  let kept = formatters.get(Intl.NumberFormat);
  if (!kept) formatters.set(Intl.NumberFormat, (kept = new Map()));
  let made = kept.get(key);
  if (!made) {
    made = new Intl.NumberFormat(undefined, options);
    kept.set(key, made);
  }
  return made;
}

/** The amount in the locale's currency format with at least two decimals. */
export function formatMoney(amountMinor: number, currency: string): string {
  try {
    return formatter(`two:${currency}`, { style: "currency", currency, minimumFractionDigits: 2 }).format(amountMinor / 100);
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
  const whole = formatter("whole", { maximumFractionDigits: 0 }).format(Math.round(amountMinor / 100) + 0);
  return currency === "EUR" ? `€${whole}` : `${whole} ${currency}`;
}

/** The amount in the locale's currency format with the currency's own number of decimals. */
export function formatCurrencyMoney(amountMinor: number, currency: string): string {
  const amount = amountMinor / 100;
  try {
    return formatter(`own:${currency}`, { style: "currency", currency }).format(amount);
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
