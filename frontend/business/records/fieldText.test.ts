import { describe, expect, test } from "vitest";
import { fieldEditText, fieldValueText } from "./fieldText.js";

describe("a field value", () => {
  test.each([
    [undefined, null, ""],
    [null, null, ""],
    ["", null, ""],
    ["Oslo", "Oslo", "Oslo"],
    [["a", "b"], "a, b", "a,b"],
    [true, "Yes", "true"],
    [false, "No", "false"],
    [0, "0", "0"],
    [1250.5, "1250.5", "1250.5"],
  ])("%o reads %o and edits as %o", (value, shown, edited) => {
    expect(fieldValueText(value)).toBe(shown);
    expect(fieldEditText(value)).toBe(edited);
  });

  test.each([
    [{ city: "Oslo", port: "NOOSL" }, "city: Oslo, port: NOOSL"],
    [{ sealed: true, weight: null }, "sealed: Yes, weight: —"],
    [{ legs: ["Oslo", "Kiel"] }, "legs: Oslo, Kiel"],
    [[{ n: 1 }, { n: 2 }], "n: 1, n: 2"],
  ])("a map %o reads as pairs, never as code: %o", (value, shown) => {
    expect(fieldValueText(value)).toBe(shown);
  });
});
