// The largest amount a payment carries: the wire's whole numbers are exact up to here.
const MAX_AMOUNT_MINOR = Number.MAX_SAFE_INTEGER;

/**
 * The client's one reader of a typed amount ("1.234,56", "1,234.56", "€ 40", "12,5") into minor
 * units: every form that takes money reads it here. Null for text that is no positive amount, or
 * one above the largest amount there is.
 */
export function parseAmountMinor(typed: string): number | null {
  let text = typed.trim().replace(/[^\d.,-]/g, "");
  if (!text) return null;
  const lastComma = text.lastIndexOf(",");
  const lastPoint = text.lastIndexOf(".");
  if (lastComma >= 0 && lastPoint >= 0) {
    text = lastComma > lastPoint ? text.replaceAll(".", "").replace(",", ".") : text.replaceAll(",", "");
  } else if (lastComma >= 0) {
    // One or two characters after the comma make it the decimal mark; no locale groups digits
    // in ones or twos. Three or more mean it groups thousands.
    const after = text.length - lastComma - 1;
    text = after >= 1 && after <= 2 ? text.replace(",", ".") : text.replaceAll(",", "");
  }
  const value = Number(text);
  if (!Number.isFinite(value) || value <= 0) return null;
  const minor = minorOfDecimalText(text);
  return minor <= MAX_AMOUNT_MINOR ? minor : null;
}

/** Hundredths of a plain positive decimal text, rounded half up on its digits, not on a float product. */
function minorOfDecimalText(text: string): number {
  const [whole = "", fraction = ""] = text.split(".");
  const cents = Number(whole || "0") * 100 + Number(fraction.slice(0, 2).padEnd(2, "0"));
  return Number(fraction.charAt(2) || "0") >= 5 ? cents + 1 : cents;
}
