import { describe, expect, it } from "vitest";
import { csvText, hundredths, type CsvCell } from "./csv.js";

describe("csvText", () => {
  it.each<[string, CsvCell, string]>([
    ["plain text unquoted", "Mira Lindqvist", "Mira Lindqvist"],
    ["comma quoted", "Hale, Mira", '"Hale, Mira"'],
    ["quotes doubled", 'the "big" one', '"the ""big"" one"'],
    ["line feed quoted", "one\ntwo", '"one\ntwo"'],
    ["carriage return quoted", "one\rtwo", '"one\rtwo"'],
    ["formula guarded", "=SUM(A1)", "'=SUM(A1)"],
    ["plus guarded", "+31 10", "'+31 10"],
    ["minus guarded", "-5", "'-5"],
    ["at guarded", "@cmd", "'@cmd"],
    ["tab guarded", "\tx", "'\tx"],
    ["leading CR guarded and quoted", "\rx", "\"'\rx\""],
    ["guarded text with comma", "=1,2", '"\'=1,2"'],
    ["negative number as is", -5, "-5"],
    ["large number without exponent", 1e21, "1000000000000000000000"],
    ["fraction", 0.5, "0.5"],
    ["negative amount in units", hundredths(-1250), "-12.50"],
    ["amount with two decimals", hundredths(123456), "1234.56"],
    ["empty", "", ""],
  ])("%s", (_, cell, expected) => {
    expect(csvText(["A"], [[cell]])).toBe(`A\r\n${expected}`);
  });

  it("ends lines with CRLF and the last with none", () => {
    expect(csvText(["A", "B"], [["1", "2"], ["3", "4"]])).toBe("A,B\r\n1,2\r\n3,4");
  });

  it("writes the header alone for no rows", () => {
    expect(csvText(["Label", "Value", "Count"], [])).toBe("Label,Value,Count");
  });
});
