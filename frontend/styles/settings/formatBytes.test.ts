import { expect, test } from "vitest";
import { formatBytes } from "./formatBytes";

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
