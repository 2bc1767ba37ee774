import { isIsoDateShape, readIsoDate } from "../core/contract/index.js";

// Date and time texts in the user's locale. Inputs are ISO 8601 texts; a bare date is that calendar
// day at local midnight.

const DAY_MS = 86_400_000;

// Building a formatter costs far more than formatting, and lists format on every draw, so each is
// made once. A formatter keeps the time zone it was made in: when the system's zone changes (the
// present moment's local offset moves), they are made anew.
const formatters = new Map<string, Intl.DateTimeFormat>();
let formattersOffset: number | null = null;

/** The formatter of these options in the user's locale and time zone. */
export function dateFormatter(options: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  const offset = new Date().getTimezoneOffset();
  if (offset !== formattersOffset) {
    formatters.clear();
    formattersOffset = offset;
  }
  const key = JSON.stringify(options);
  let made = formatters.get(key);
  if (!made) {
    made = new Intl.DateTimeFormat(undefined, options);
    formatters.set(key, made);
  }
  return made;
}

const dateFormat = () => dateFormatter({ year: "numeric", month: "short", day: "numeric" });
const dateTimeFormat = () => dateFormatter({ month: "short", day: "numeric", hour: "numeric", minute: "2-digit" });
const monthDayFormat = () => dateFormatter({ month: "short", day: "numeric" });
const clockFormat = () => dateFormatter({ hour: "2-digit", minute: "2-digit" });

/** The moment a date or date-time text stands for; null when it reads as neither. */
export function readMoment(value: string | null | undefined): Date | null {
  if (!value) return null;
  if (isIsoDateShape(value)) return readIsoDate(value);
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

export function formatDate(value: string | null | undefined): string {
  const date = readMoment(value);
  return date ? dateFormat().format(date) : "—";
}

export function formatDateTime(value: string | null | undefined): string {
  const date = readMoment(value);
  return date ? dateTimeFormat().format(date) : "—";
}

/** The day and the short month name of a moment. */
export const formatDayMonth = (date: Date): string => monthDayFormat().format(date);

/** The hour and minute of a moment, two digits each. */
export const formatClock = (date: Date): string => clockFormat().format(date);

/** "today", "tomorrow", "yesterday", "in 3 days", "4 days ago"; whole days rounded half up. */
export function formatRelativeDay(value: string | null | undefined): string {
  const date = readMoment(value);
  if (!date) return "";
  const n = Math.round((date.getTime() - Date.now()) / DAY_MS);
  if (n === 0) return "today";
  if (n === 1) return "tomorrow";
  if (n === -1) return "yesterday";
  return n > 0 ? `in ${n} days` : `${Math.abs(n)} days ago`;
}

const localDay = (date: Date) => `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;

const listTimes = { day: "", texts: new Map<string, string>() };

function listTime(date: Date, now: Date): string {
  const time = clockFormat().format(date);
  const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
  if (localDay(date) === localDay(now)) return time;
  if (localDay(date) === localDay(yesterday)) return `Yesterday ${time}`;
  if (date.getFullYear() === now.getFullYear())
    return `${monthDayFormat().format(date)} ${time}`;
  return dateFormat().format(date);
}

/** The time on a message row; results are kept until the local date changes. */
export function formatListTime(value: string): string {
  const date = readMoment(value);
  if (!date) return "";
  const now = new Date();
  if (listTimes.day !== localDay(now)) {
    listTimes.day = localDay(now);
    listTimes.texts.clear();
  }
  let text = listTimes.texts.get(value);
  if (text === undefined) {
    text = listTime(date, now);
    listTimes.texts.set(value, text);
  }
  return text;
}
