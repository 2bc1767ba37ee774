import { describe, expect, test } from "vitest";
import { isAnalysed, windowDaysToWrite, windowOptionOf } from "./aiWindowDays.js";

describe("a mailbox's AI window", () => {
  test.each([
    [null, "off", false],
    [-1, "full", true],
    [30, "30", true],
    [90, "90", true],
    [365, "365", true],
    [60, "60", true],
  ] as const)("reported as %j reads as %j, analysed: %j", (days, option, analysed) => {
    expect(windowOptionOf(days)).toBe(option);
    expect(isAnalysed(days)).toBe(analysed);
  });

  test.each([
    ["full", null],
    ["30", 30],
    ["90", 90],
    ["365", 365],
    ["off", undefined],
    ["60", undefined],
    ["-1", undefined],
    ["constructor", undefined],
  ] as const)("choosing %j writes %j", (option, windowDays) => {
    expect(windowDaysToWrite(option)).toBe(windowDays);
  });
});
