// The largest amount a payment carries: the wire's whole numbers are exact up to here.
const MAX_AMOUNT_MINOR = Number.MAX_SAFE_INTEGER;

/** What a typed amount reads as: hundredths to send, or the sentence saying why it reads as none. */
export type AmountReading = { minor: number; problem: null } | { minor: null; problem: string };

// A currency sign ("€", "US$") or a three-letter code ("EUR") before or after the number. Other
// letters are no currency: "5k" or "1e3" must not read as 5 or 1.
const LEADING_MARK = /^(?:\p{Sc}+|\p{L}{1,2}\p{Sc}|[A-Za-z]{3}(?![A-Za-z]))\s*/u;
const TRAILING_MARK = /\s*(?:\p{Sc}+|(?<![A-Za-z])[A-Za-z]{3})$/u;
const SPACES = /[\s\u00a0\u202f]+/g;

const refused = (problem: string): AmountReading => ({ minor: null, problem });
const NOT_AN_AMOUNT = "Write the amount in digits, such as 12.50";

/** True when the default locale, the one amounts are shown in, writes "1,5" for one and a half. */
function localeWritesDecimalComma(): boolean {
  return new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === "decimal")?.value === ",";
}

/** Digits grouped in thousands: one to three digits, not led by a zero, then groups of exactly three. */
function groupedDigits(whole: string, separator: string): string | null {
  const groups = whole.split(separator);
  const [head = ""] = groups;
  const sound = /^[1-9]\d{0,2}$/.test(head) && groups.slice(1).every((group) => /^\d{3}$/.test(group));
  return sound ? groups.join("") : null;
}

/** The whole and the fractional digits of a number written with commas, points and spaces. */
function splitNumber(text: string): { whole: string; fraction: string } | null {
  const lastComma = text.lastIndexOf(",");
  const lastPoint = text.lastIndexOf(".");
  let decimal: string | null = null;
  if (lastComma >= 0 && lastPoint >= 0) decimal = lastComma > lastPoint ? "," : ".";
  else if (lastComma >= 0 || lastPoint >= 0) {
    const mark = lastComma >= 0 ? "," : ".";
    const marks = text.split(mark).length - 1;
    const after = text.length - text.lastIndexOf(mark) - 1;
    // Three digits after a lone mark group thousands when that mark cannot be the decimal one:
    // always for a comma ("1,250"), and for a point where the locale writes a decimal comma.
    const groups = marks > 1 || (after === 3 && (mark === "," || localeWritesDecimalComma()) && groupedDigits(text, mark) !== null);
    decimal = groups ? null : mark;
  }
  const [whole = "", fraction = "", ...rest] = decimal ? text.split(decimal) : [text];
  if (rest.length > 0 || !/^\d*$/.test(fraction)) return null;
  const grouping = [",", ".", " "].filter((mark) => mark !== decimal && whole.includes(mark));
  if (grouping.length > 1) return null;
  const [separator] = grouping;
  const digits = separator ? groupedDigits(whole, separator) : whole;
  if (digits === null || !/^\d*$/.test(digits) || digits + fraction === "") return null;
  return { whole: digits, fraction };
}

/**
 * The client's one reader of a typed amount ("1.234,56", "1,234.56", "€ 40", "12,5") into
 * hundredths: every form that takes money reads it here. A currency sign or code and spaces
 * around the number are dropped; any other character makes it unreadable. A comma before three
 * digits groups thousands, and so does a lone point where the locale writes a decimal comma.
 */
export function readAmount(typed: string): AmountReading {
  const text = typed.trim().replace(LEADING_MARK, "").replace(TRAILING_MARK, "").replace(SPACES, " ").trim();
  if (!text) return refused(typed.trim() ? NOT_AN_AMOUNT : "Type an amount");
  const negative = text.startsWith("-");
  const number = splitNumber(negative ? text.slice(1).trim() : text);
  if (!number) return refused(NOT_AN_AMOUNT);
  const { whole, fraction } = number;
  if (negative || /^0*$/.test(whole + fraction)) return refused("Give an amount above zero");
  if (/^0*$/.test(whole) && /^0*$/.test(fraction.slice(0, 2))) {
    return refused(`The smallest amount is ${new Intl.NumberFormat(undefined, { minimumFractionDigits: 2 }).format(0.01)}`);
  }
  const minor = minorOfDigits(whole, fraction);
  if (minor > MAX_AMOUNT_MINOR) return refused("That amount is too large");
  return { minor, problem: null };
}

/** A price on a line: zero ("0", "0,00") is a price there; any other text reads as every amount does. */
export function readPrice(typed: string): AmountReading {
  return /0/.test(typed) && /^\s*0*[.,]?0*\s*$/.test(typed) ? { minor: 0, problem: null } : readAmount(typed);
}

/** Hundredths of a typed amount, or null for text that reads as no positive amount. */
export function parseAmountMinor(typed: string): number | null {
  return readAmount(typed).minor;
}

/** Hundredths of whole and fractional digits, rounded half up on the digits, not on a float product. */
function minorOfDigits(whole: string, fraction: string): number {
  const cents = Number(whole || "0") * 100 + Number(fraction.slice(0, 2).padEnd(2, "0"));
  return Number(fraction.charAt(2) || "0") >= 5 ? cents + 1 : cents;
}
