/**
 * Reads an amount a user typed ("1.234,56", "1,234.56", "€ 40") into minor units.
 * Null for text that is no positive amount.
 */
export function parseAmountMinor(typed: string): number | null {
  let text = typed.trim().replace(/[^\d.,-]/g, "");
  if (!text) return null;
  const lastComma = text.lastIndexOf(",");
  const lastPoint = text.lastIndexOf(".");
  if (lastComma >= 0 && lastPoint >= 0) {
    text = lastComma > lastPoint ? text.replaceAll(".", "").replace(",", ".") : text.replaceAll(",", "");
  } else if (lastComma >= 0) {
    // A comma is the decimal mark only before exactly two characters; otherwise it groups thousands.
    text = text.length - lastComma - 1 === 2 ? text.replace(",", ".") : text.replaceAll(",", "");
  }
  const value = Number(text);
  if (!Number.isFinite(value) || value <= 0) return null;
  return Math.round(value * 100);
}
