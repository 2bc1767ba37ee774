import { afterEach, describe, expect, test } from "vitest";
import { buildCalendarItem } from "../../core/contract/fixtures/index.js";
import { calendarRange, dayKey, entriesByDay, rangeDays, stepAnchor, type CalendarMode } from "./calendarDays.js";

const zoneAtStart = process.env.TZ;
afterEach(() => {
  process.env.TZ = zoneAtStart;
});

const local = (year: number, month: number, day: number) => new Date(year, month - 1, day);

/** The calendar date after a year-month-day text, counted without any zone. */
function nextKey(key: string): string {
  const [y = 0, m = 1, d = 1] = key.split("-").map(Number);
  return new Date(Date.UTC(y, m - 1, d + 1)).toISOString().slice(0, 10);
}

describe("stretch of a mode", () => {
  // Zones whose clocks change in the stretch, one of them at midnight itself.
  const cases: [zone: string, mode: CalendarMode, anchor: [number, number, number], first: string, last: string, days: number][] = [
    ["Europe/Madrid", "month", [2025, 9, 17], "2025-09-01", "2025-10-12", 42],
    ["Europe/Madrid", "month", [2025, 6, 30], "2025-05-26", "2025-07-06", 42],
    ["Europe/Madrid", "month", [2026, 3, 31], "2026-02-23", "2026-04-05", 42],
    ["Europe/Madrid", "week", [2026, 10, 25], "2026-10-19", "2026-10-25", 7],
    ["America/New_York", "agenda", [2026, 3, 1], "2026-03-01", "2026-03-14", 14],
    ["America/New_York", "month", [2026, 11, 1], "2026-10-26", "2026-12-06", 42],
    ["America/Santiago", "week", [2026, 9, 6], "2026-08-31", "2026-09-06", 7],
    ["America/Santiago", "month", [2026, 4, 4], "2026-03-30", "2026-05-10", 42],
  ];

  test.each(cases)("%s %s of %j runs %s to %s", (zone, mode, [y, m, d], first, last, days) => {
    process.env.TZ = zone;
    const range = calendarRange(mode, local(y, m, d));
    const keys = rangeDays(range).map(dayKey);
    expect(keys).toHaveLength(days);
    expect([keys[0], keys[days - 1]]).toEqual([first, last]);
    keys.slice(1).forEach((key, i) => expect(key).toBe(nextKey(keys[i] ?? "")));
    expect(dayKey(range.end)).toBe(nextKey(last));
    expect([range.start.getHours(), range.end.getHours()]).toEqual([0, 0]);
  });
});

describe("stepping the anchor", () => {
  const cases: [mode: CalendarMode, from: [number, number, number], direction: 1 | -1, to: string][] = [
    ["month", [2026, 1, 31], 1, "2026-02-28"],
    ["month", [2024, 1, 31], 1, "2024-02-29"],
    ["month", [2026, 3, 31], -1, "2026-02-28"],
    ["month", [2026, 12, 15], 1, "2027-01-15"],
    ["month", [2026, 1, 10], -1, "2025-12-10"],
    ["week", [2026, 3, 26], 1, "2026-04-02"],
    ["agenda", [2026, 3, 20], -1, "2026-03-06"],
  ];

  test.each(cases)("%s from %j by %i lands on %s", (mode, [y, m, d], direction, to) => {
    process.env.TZ = "Europe/Madrid";
    expect(dayKey(stepAnchor(mode, local(y, m, d), direction))).toBe(to);
  });
});

describe("the days entries stand on", () => {
  // Run in the zone of the project: UTC, and west and east of it.
  const at = (day: number, hours: number, minutes = 0) => new Date(2026, 11, day, hours, minutes).toISOString();
  const range = calendarRange("agenda", local(2026, 12, 18));

  test("an entry stands on its local day, and one begun before the stretch on the stretch's first day", () => {
    const items = [
      buildCalendarItem({ id: "away", source: "absence", startsAt: at(17, 12), endsAt: at(19, 12), allDay: true }),
      buildCalendarItem({ id: "early", startsAt: at(18, 0, 30) }),
      buildCalendarItem({ id: "late", startsAt: at(31, 23, 30) }),
    ];
    const days = entriesByDay(items, range);
    expect([...days].map(([key, entries]) => [key, entries.map((item) => item.id)])).toEqual([
      ["2026-12-18", ["away", "early"]],
      ["2026-12-31", ["late"]],
    ]);
  });
});
