import { describe, expect, test } from "vitest";
import { checkRow, proposeMapping, readDelimited, type TargetField } from "./importJobs.js";

describe("reading a spreadsheet text", () => {
  test.each([
    ["comma", "Name,City\nAcme,Oslo\n"],
    ["semicolon", "Name;City\r\nAcme;Oslo\r\n"],
    ["tab", "Name\tCity\nAcme\tOslo"],
    ["a byte-order mark", "\uFEFFName,City\nAcme,Oslo"],
  ])("separated by %s", (_what, text) => {
    expect(readDelimited(text)).toEqual({ columns: ["Name", "City"], rows: [{ Name: "Acme", City: "Oslo" }] });
  });

  test("quoted fields keep separators, line breaks and doubled quotes; blank lines are skipped", () => {
    const text = 'Name;Note\n"Smith; Sons";"first line\nsecond ""quoted"""\n\n;\nLast;x';
    expect(readDelimited(text).rows).toEqual([
      { Name: "Smith; Sons", Note: 'first line\nsecond "quoted"' },
      { Name: "Last", Note: "x" },
    ]);
  });

  test("cells keep their spaces as written, quoted or not", () => {
    expect(readDelimited('Name,Note\n"  Acme",  indented \n').rows).toEqual([{ Name: "  Acme", Note: "  indented " }]);
  });

  test("an unclosed quote is refused rather than read as one long cell", () => {
    expect(() => readDelimited('Name\n"Acme\nNext')).toThrow();
  });

  test("a semicolon inside a quoted header cell does not decide the separator", () => {
    expect(readDelimited('"A;B",C\n1,2').columns).toEqual(["A;B", "C"]);
  });
});

const fields: TargetField[] = [
  { key: "title", label: "Name", kind: "TITLE" },
  { key: "budget", label: "Budget", kind: "NUMBER" },
  { key: "due", label: "Due", kind: "DATE" },
  { key: "mail", label: "Email", kind: "EMAIL" },
  { key: "at", label: "At", kind: "DATETIME" },
];

test("the proposed mapping matches labels and keys, a name-like column to the name, and ignores the rest", () => {
  expect(proposeMapping(["Company", "BUDGET", "mail", "Colour"], fields)).toEqual({ Company: "title", BUDGET: "budget", mail: "mail", Colour: "" });
});

describe("checking a row", () => {
  const mapping = { N: "title", B: "budget", D: "due", E: "mail", A: "at", X: "" };
  const existing = new Map([["acme", { budget: "10" }]]);
  test.each([
    [{ N: "", B: "1" }, { outcome: "ERROR", error: "The row has no name" }],
    [{ N: "Zed", B: "12k" }, { outcome: "ERROR", error: "Budget “12k” is not a number" }],
    [{ N: "Zed", D: "someday" }, { outcome: "ERROR", error: "Due “someday” is not a date" }],
    [{ N: "Zed", D: "hello 1" }, { outcome: "ERROR", error: "Due “hello 1” is not a date" }],
    [{ N: "Zed", D: "2025-02-29" }, { outcome: "ERROR", error: "Due “2025-02-29” is not a date" }],
    [{ N: "Zed", D: "12/31/2024" }, { outcome: "ERROR", error: "Due “12/31/2024” is not a date" }],
    [{ N: "Zed", D: "2024-02-29" }, { outcome: "NEW", error: "" }],
    [{ N: "Zed", D: "31.12.2024" }, { outcome: "NEW", error: "" }],
    [{ N: "Zed", D: "1/2/2024" }, { outcome: "NEW", error: "" }],
    [{ N: "Zed", A: "2024-05-01 09:30" }, { outcome: "NEW", error: "" }],
    [{ N: "Zed", A: "2024-05-01T09:30:00+02:00" }, { outcome: "NEW", error: "" }],
    [{ N: "Zed", A: "2024-05-01T25:00" }, { outcome: "ERROR", error: "At “2024-05-01T25:00” is not a date" }],
    [{ N: "  " }, { outcome: "ERROR", error: "The row has no name" }],
    [{ N: "Zed", E: "nobody" }, { outcome: "ERROR", error: "Email “nobody” is not an e-mail address" }],
    [{ N: "Zed", B: "1 200,50", X: "whatever" }, { outcome: "NEW", error: "" }],
    [{ N: "ACME", B: "10" }, { outcome: "DUPLICATE", error: "" }],
    [{ N: "Acme", B: "11" }, { outcome: "UPDATE", error: "" }],
  ])("%o", (row, outcome) => {
    expect(checkRow(row, mapping, fields, existing, new Set())).toEqual(outcome);
  });

  test("a name met earlier in the same file is already there", () => {
    const seen = new Set<string>();
    expect(checkRow({ N: "Zed" }, mapping, fields, existing, seen).outcome).toBe("NEW");
    expect(checkRow({ N: "zed" }, mapping, fields, existing, seen).outcome).toBe("DUPLICATE");
  });
});
