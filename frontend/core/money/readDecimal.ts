/**
 * A number typed into a quantity, price or rate field, where a comma is the decimal mark as
 * often as a point: the first comma is read as a point. Null for blank text and text that does
 * not read as a number ("1,234.50" included, since it would read as two decimal marks).
 */
export function readDecimal(typed: string): number | null {
  const text = typed.trim().replace(",", ".");
  if (!text) return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

/** Hundredths of a number, rounded half up on its decimal digits rather than on a float product. */
export function toHundredths(value: number): number {
  const shifted = Number(`${value}e2`);
  return Math.round(Number.isNaN(shifted) ? value * 100 : shifted);
}
