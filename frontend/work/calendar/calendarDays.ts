import type { CalendarItem, CalendarSource } from "../../core/contract/index.js";
import { formatClock, formatDayMonth } from "../../shell/dates.js";
import type { IconName } from "../../styles/icons/iconSet.js";

// Calendar days are the user's local days: every step below goes through the local date
// fields, so a change of daylight-saving time never adds or drops a day.

export type CalendarMode = "month" | "week" | "agenda";

export interface CalendarRange {
  /** Local midnight of the first day. */
  start: Date;
  /** Local midnight after the last day. */
  end: Date;
}

export const startOfDay = (moment: Date): Date => new Date(moment.getFullYear(), moment.getMonth(), moment.getDate());

export const addDays = (day: Date, days: number): Date => new Date(day.getFullYear(), day.getMonth(), day.getDate() + days);

const twoDigits = (n: number) => String(n).padStart(2, "0");

/** The local calendar date of a moment, as year-month-day. */
export function dayKey(moment: Date | string): string {
  const date = typeof moment === "string" ? new Date(moment) : moment;
  return `${date.getFullYear()}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}`;
}

/** Local midnight of a year-month-day text. */
export function dayOfKey(key: string): Date {
  const [year = 0, month = 1, day = 1] = key.split("-").map(Number);
  return new Date(year, month - 1, day);
}

const mondayOnOrBefore = (day: Date) => addDays(day, -((day.getDay() + 6) % 7));

const stretch: Record<CalendarMode, { first: (anchor: Date) => Date; days: number }> = {
  month: { first: (anchor) => mondayOnOrBefore(new Date(anchor.getFullYear(), anchor.getMonth(), 1)), days: 42 },
  week: { first: mondayOnOrBefore, days: 7 },
  agenda: { first: startOfDay, days: 14 },
};

export function calendarRange(mode: CalendarMode, anchor: Date): CalendarRange {
  const { first, days } = stretch[mode];
  const start = first(anchor);
  return { start, end: addDays(start, days) };
}

/** The local midnights of every day of the stretch. */
export function rangeDays({ start, end }: CalendarRange): Date[] {
  const days: Date[] = [];
  for (let day = start; day < end; day = addDays(day, 1)) days.push(day);
  return days;
}

/** The stretch's days in weeks of seven, Monday first. */
export function rangeWeeks(range: CalendarRange): Date[][] {
  const days = rangeDays(range);
  return Array.from({ length: Math.ceil(days.length / 7) }, (_, week) => days.slice(week * 7, week * 7 + 7));
}

/**
 * The anchor one step back (-1) or on (1): a calendar month in month mode, else the stretch's
 * length. A day the target month lacks becomes its last day.
 */
export function stepAnchor(mode: CalendarMode, anchor: Date, direction: 1 | -1): Date {
  if (mode !== "month") return addDays(anchor, direction * stretch[mode].days);
  const month = anchor.getMonth() + direction;
  const lastDay = new Date(anchor.getFullYear(), month + 1, 0).getDate();
  return new Date(anchor.getFullYear(), month, Math.min(anchor.getDate(), lastDay));
}

export interface SourceToggle {
  source: CalendarSource;
  label: string;
  icon: IconName;
}

/** The sources the user may hide; `reference` and `absence` are always shown. */
export const sourceToggles: readonly SourceToggle[] = [
  { source: "event", label: "Meetings", icon: "users" },
  { source: "invite", label: "Invitations", icon: "calendar" },
  { source: "todo", label: "TODOs", icon: "checkSquare" },
  { source: "request", label: "Requests", icon: "userCheck" },
  { source: "payment", label: "Payments", icon: "euro" },
  { source: "document", label: "Documents", icon: "file" },
  { source: "record", label: "Records", icon: "building" },
];

export const clockTime = (moment: string): string => formatClock(new Date(moment));

export function itemTimeText(item: CalendarItem): string {
  if (item.allDay) return "All day";
  return item.endsAt ? `${clockTime(item.startsAt)} – ${clockTime(item.endsAt)}` : clockTime(item.startsAt);
}

export const rsvpLabel = (rsvp: CalendarItem["rsvp"]): string =>
  rsvp === "ACCEPTED" ? "Accepted" : rsvp === "DECLINED" ? "Declined" : "Tentative";

/**
 * The entries of each local day of the stretch, each day in the server's order. An entry that
 * began before the stretch (an absence running into it) stands on the stretch's first day.
 */
export function entriesByDay(items: readonly CalendarItem[], range: CalendarRange): Map<string, CalendarItem[]> {
  const first = dayKey(range.start);
  const days = new Map<string, CalendarItem[]>();
  for (const item of items) {
    const starts = dayKey(item.startsAt);
    const key = starts < first ? first : starts;
    const day = days.get(key);
    if (day) day.push(item);
    else days.set(key, [item]);
  }
  return days;
}

export const longDay = (day: Date): string =>
  day.toLocaleDateString(undefined, { weekday: "long", day: "numeric", month: "long" });

export const shortDay = (day: Date): string => formatDayMonth(day);
