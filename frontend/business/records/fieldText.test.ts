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
});
