import { describe, expect, test } from "vitest";
import { formatBytes, freeSpaceText } from "./formatBytes";

test.each([
  [0, "0 B"],
  [1023, "1023 B"],
  [1024, "1.0 KB"],
  [1536, "1.5 KB"],
  [10240, "10 KB"],
  [1048575, "1024 KB"],
  [5 * 1024 * 1024, "5.0 MB"],
  [1099511627776 * 2048, "2048 TB"],
])("formatBytes(%s) is %s", (bytes, text) => {
  expect(formatBytes(bytes)).toBe(text);
});

describe("freeSpaceText", () => {
  test.each([
    [3 * 1024 ** 3, 10 * 1024 ** 3, "7.0 GB free"],
    [10 * 1024 ** 3, 10 * 1024 ** 3, "0 B free"],
    // Past the limit: nothing is free, and the excess is said in words, never as a negative.
    [12_000_000_000, 10_000_000_000, "0 B free · 1.9 GB over"],
    [1025, 1024, "0 B free · 1 B over"],
  ])("%s used of %s reads %s", (used, limit, text) => {
    expect(freeSpaceText(used, limit)).toBe(text);
  });
});
