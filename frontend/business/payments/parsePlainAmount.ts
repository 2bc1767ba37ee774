const decimal = /^(?:\d+(?:\.\d*)?|\.\d+)$/;

/**
 * Reads an amount typed into the new payment dialog into minor units: white space is ignored and
 * the first comma is the decimal mark, but nothing else may stand beside the digits, so "1.234,56"
 * and "€ 40" read as nothing. Null for text that is no amount above zero.
 */
export function parsePlainAmount(typed: string): number | null {
  const text = typed.replace(/\s/g, "").replace(",", ".");
  if (!decimal.test(text)) return null;
  const value = Number(text);
  if (!Number.isFinite(value) || value <= 0) return null;
  return Math.round(value * 100);
}
