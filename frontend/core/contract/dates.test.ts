import { describe, expect, it } from "vitest";
import { isIsoTimestamp, isRealIsoDate, readIsoDate, toIsoDate, toIsoTimestamp } from "./dates";

// Run under the machine's zone and, through the zoned projects, west and east of UTC.
describe("readIsoDate", () => {
  it.each([
    ["2025-01-01", 2025, 0, 1],
    ["2024-02-29", 2024, 1, 29],
    ["2024-03-31", 2024, 2, 31],
    ["2024-12-31", 2024, 11, 31],
    ["2025-10-26", 2025, 9, 26],
    ["0099-06-15", 99, 5, 15],
  ])("reads %s as local midnight of that day", (text, year, month, day) => {
    const date = readIsoDate(text);
    expect(date).not.toBeNull();
    expect([date?.getFullYear(), date?.getMonth(), date?.getDate()]).toEqual([year, month, day]);
    expect([date?.getMinutes(), date?.getSeconds(), date?.getMilliseconds()]).toEqual([0, 0, 0]);
    expect(toIsoDate(date as Date)).toBe(text);
  });

  it.each(["2025-02-29", "2025-02-30", "2025-13-01", "2025-00-10", "2025-04-31", "2025-1-01", "2025-01-01T00:00:00Z", ""])(
    "gives null for %j instead of a neighbouring day",
    (text) => {
      expect(readIsoDate(text)).toBeNull();
    },
  );
});

describe("the zone the suite runs in", () => {
  it("is the one the project asked for", () => {
    const asked = process.env.TZ;
    if (asked) expect(Intl.DateTimeFormat().resolvedOptions().timeZone).toBe(asked);
  });
});

describe("toIsoDate", () => {
  it("names the local day, not the UTC day", () => {
    const lateEvening = new Date(2025, 5, 30, 23, 30);
    const earlyMorning = new Date(2025, 6, 1, 0, 30);
    expect(toIsoDate(lateEvening)).toBe("2025-06-30");
    expect(toIsoDate(earlyMorning)).toBe("2025-07-01");
  });
});

describe("toIsoTimestamp", () => {
  it.each([new Date(Date.UTC(2025, 0, 1)), new Date(2025, 5, 30, 23, 59, 59, 7)])(
    "writes UTC with three fraction digits and Z",
    (date) => {
      const written = toIsoTimestamp(date);
      expect(written).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
      expect(isIsoTimestamp(written)).toBe(true);
      expect(Date.parse(written)).toBe(date.getTime());
    },
  );
});

describe("isIsoTimestamp", () => {
  it.each([
    ["2025-03-14T09:30Z", true],
    ["2025-03-14T09:30:05Z", true],
    ["2025-03-14T09:30:05.1Z", true],
    ["2025-03-14T09:30:05.123456Z", true],
    ["2024-02-29T23:59:59.999Z", true],
    ["2025-03-14T09:30:05+02:00", false],
    ["2025-03-14T09:30:05", false],
    ["2025-03-14T24:00Z", false],
    ["2025-03-14T09:60Z", false],
    ["2025-02-30T09:30Z", false],
    ["2025-03-14 09:30Z", false],
    ["2025-03-14T09Z", false],
    ["2025-03-14T09:30:05.Z", false],
  ])("%s -> %s", (text, expected) => {
    expect(isIsoTimestamp(text)).toBe(expected);
  });
});

describe("isRealIsoDate", () => {
  it.each([
    ["2024-02-29", true],
    ["2000-02-29", true],
    ["1900-02-29", false],
    ["2023-02-29", false],
    ["2025-04-30", true],
    ["2025-04-31", false],
    ["2025-12-31", true],
  ])("%s -> %s", (text, expected) => {
    expect(isRealIsoDate(text)).toBe(expected);
  });
});
