// Calendar dates name a day and are read at local midnight by their parts;
// moments are UTC texts ending in Z.

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const ISO_TIMESTAMP = /^(\d{4}-\d{2}-\d{2})T([01]\d|2[0-3]):[0-5]\d(?::[0-5]\d(?:\.\d+)?)?Z$/;

interface DayParts {
  year: number;
  month: number;
  day: number;
}

function dayParts(text: string): DayParts | null {
  const match = ISO_DATE.exec(text);
  if (!match) return null;
  return { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
}

function daysInMonth(year: number, month: number): number {
  if (month === 2) {
    const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
    return leap ? 29 : 28;
  }
  return [4, 6, 9, 11].includes(month) ? 30 : 31;
}

function isRealDay({ year, month, day }: DayParts): boolean {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

/** Four, two and two digits joined by hyphens; the day need not exist. */
export function isIsoDateShape(text: string): boolean {
  return ISO_DATE.test(text);
}

/** An `IsoDate` whose month and day exist (29 February only in leap years). */
export function isRealIsoDate(text: string): boolean {
  const parts = dayParts(text);
  return parts !== null && isRealDay(parts);
}

/** A real date, T, hours and minutes, optional seconds and fraction, and Z. */
export function isIsoTimestamp(text: string): boolean {
  const match = ISO_TIMESTAMP.exec(text);
  return match !== null && isRealIsoDate(match[1] ?? "");
}

/**
 * The local midnight of a calendar date, built from its parts (a date-only
 * text given to `new Date` would be read as UTC midnight). Null for a text
 * that is not a real date, rather than a rolled-over neighbouring day.
 */
export function readIsoDate(text: string): Date | null {
  const parts = dayParts(text);
  if (parts === null || !isRealDay(parts)) return null;
  const date = new Date(0);
  date.setFullYear(parts.year, parts.month - 1, parts.day);
  date.setHours(0, 0, 0, 0);
  return date;
}

/** The local calendar day of a moment as an `IsoDate`. */
export function toIsoDate(date: Date): string {
  const year = String(date.getFullYear()).padStart(4, "0");
  const month = String(date.getMonth() + 1).padStart(2, "0");
  const day = String(date.getDate()).padStart(2, "0");
  return `${year}-${month}-${day}`;
}

/** A moment as the client writes it: UTC with three fraction digits and Z. */
export function toIsoTimestamp(date: Date): string {
  return date.toISOString();
}
