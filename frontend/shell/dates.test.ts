import { afterEach, describe, expect, test, vi } from "vitest";
import { formatDate, formatDateTime, formatListTime, formatRelativeDay, readMoment } from "./dates.js";

afterEach(() => vi.useRealTimers());

const at = (local: string) => vi.setSystemTime(new Date(local));

describe("formatRelativeDay", () => {
  test.each([
    [36, "in 2 days"],
    [11, "today"],
    [-13, "yesterday"],
    [-36, "yesterday"],
    [-37, "2 days ago"],
    [24, "tomorrow"],
    [-24 * 4, "4 days ago"],
  ])("%i hours away gives %s", (hours, text) => {
    vi.useFakeTimers();
    at("2026-03-10T12:00:00");
    expect(formatRelativeDay(new Date(Date.now() + hours * 3_600_000).toISOString())).toBe(text);
  });

  test("empty and unreadable values", () => {
    expect(formatRelativeDay("")).toBe("");
    expect(formatRelativeDay(null)).toBe("");
    expect(formatDate("")).toBe("—");
    expect(formatDateTime(undefined)).toBe("—");
    expect(formatDate("not a date")).toBe("—");
  });
});

describe("a date without a time of day", () => {
  test("is that calendar day at local midnight, and a day that does not exist reads as none", () => {
    const tenth = new Date(2026, 4, 10);
    expect(readMoment("2026-05-10")?.getTime()).toBe(tenth.getTime());
    expect(formatDate("2026-05-10")).toBe(tenth.toLocaleDateString(undefined, { year: "numeric", month: "short", day: "numeric" }));
    expect(readMoment("2026-02-30")).toBeNull();
  });
});

describe("formatListTime", () => {
  const time = (d: Date) => d.toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });

  test("today, yesterday, this year and older", () => {
    vi.useFakeTimers();
    at("2026-03-10T12:00:00");
    const today = new Date("2026-03-10T08:05:00");
    const yesterday = new Date("2026-03-09T23:50:00");
    const thisYear = new Date("2026-01-02T09:00:00");
    const older = new Date("2024-07-01T09:00:00");
    expect(formatListTime(today.toISOString())).toBe(time(today));
    expect(formatListTime(yesterday.toISOString())).toBe(`Yesterday ${time(yesterday)}`);
    expect(formatListTime(thisYear.toISOString())).toBe(
      `${thisYear.toLocaleDateString(undefined, { month: "short", day: "numeric" })} ${time(thisYear)}`,
    );
    expect(formatListTime(older.toISOString())).toBe(
      older.toLocaleDateString(undefined, { year: "numeric", month: "short", day: "numeric" }),
    );
    expect(formatListTime("garbage")).toBe("");
  });

  test("a text cached before midnight is formatted again on the new day", () => {
    vi.useFakeTimers();
    const sent = new Date("2026-03-10T23:50:00");
    at("2026-03-10T23:55:00");
    expect(formatListTime(sent.toISOString())).toBe(time(sent));
    at("2026-03-11T00:01:00");
    expect(formatListTime(sent.toISOString())).toBe(`Yesterday ${time(sent)}`);
  });
});

describe("formatters", () => {
  const zoneAtStart = process.env.TZ;
  const SystemFormat = Intl.DateTimeFormat;
  afterEach(() => {
    process.env.TZ = zoneAtStart;
    Intl.DateTimeFormat = SystemFormat;
  });

  test("a list of rows is formatted with one formatter, made anew in a new time zone", () => {
    process.env.TZ = "Europe/Madrid";
    formatDate("2026-03-04T23:30:00Z");
    let made = 0;
    Intl.DateTimeFormat = class extends SystemFormat {
      constructor(...args: ConstructorParameters<typeof SystemFormat>) {
        super(...args);
        made += 1;
      }
    } as typeof Intl.DateTimeFormat;
    const rows = Array.from({ length: 200 }, (_, i) => formatDate(`2026-03-${String((i % 28) + 1).padStart(2, "0")}T23:30:00Z`));
    expect([made, rows[3]]).toEqual([0, "Mar 5, 2026"]);
    process.env.TZ = "America/Los_Angeles";
    expect([formatDate("2026-03-04T23:30:00Z"), formatDate("2026-03-05T23:30:00Z"), made]).toEqual(["Mar 4, 2026", "Mar 5, 2026", 1]);
  });
});
