import { describe, expect, test } from "vitest";
import { cleanFileName, numberedFileName, saveDialogFilters } from "./fileNames.js";

describe("cleanFileName", () => {
  test.each([
    ["reports/2024/q1.pdf", "q1.pdf"],
    ["C:\\Users\\x\\scan.png", "scan.png"],
    ["a/b\\c.txt", "c.txt"],
    ["...", "attachment"],
    ["", "attachment"],
    ["   ", "attachment"],
    [" .env", ".env"],
    ["..hidden", "hidden"],
    ['in<voi>ce:"1"|?*.pdf', "invoice1.pdf"],
    ["tab\there\u0000.txt", "tabhere.txt"],
    ["  padded.txt  ", "padded.txt"],
    ["../../etc/passwd", "passwd"],
    ["invoice\u202etxt.exe", "invoicetxt.exe"],
    ["\u2067report\u2069\u200b.pdf\ufeff", "report.pdf"],
    ["CON", "_CON"],
    ["nul.txt", "_nul.txt"],
    ["Com1.tar.gz", "_Com1.tar.gz"],
    ["NUL .txt", "_NUL .txt"],
    ["COM\u00b9.txt", "_COM\u00b9.txt"],
    ["LPT0.txt", "_LPT0.txt"],
    ["CONIN$", "_CONIN$"],
    ["conout$.log", "_conout$.log"],
    ["console.log", "console.log"],
    ["com10.txt", "com10.txt"],
    ["NUL x.txt", "NUL x.txt"],
    ["notes. . .", "notes"],
    ["report.pdf.", "report.pdf"],
  ])("%j gives %j", (name, clean) => {
    expect(cleanFileName(name)).toBe(clean);
  });

  test.each([
    ["the stem is cut and the extension kept", `${"x".repeat(296)}.pdf`, `${"x".repeat(176)}.pdf`],
    ["whole characters only", `${"x".repeat(175)}\u{1f4c4}tail.pdf`, `${"x".repeat(175)}.pdf`],
    ["no extension: the name is cut", "y".repeat(179) + "\u{1f4c4}", "y".repeat(179)],
    ["an extension that leaves no stem is cut with the name", `a.${"z".repeat(200)}`, `a.${"z".repeat(178)}`],
    ["blanks and dots the cut leaves at the stem's end go", `${"w".repeat(170)}      ${"v".repeat(20)}.csv`, `${"w".repeat(170)}.csv`],
  ])("a name over 180 units: %s", (_, name, clean) => {
    expect(cleanFileName(name)).toBe(clean);
    expect(clean.length).toBeLessThanOrEqual(180);
  });

  test("a long name is cut to 180 units before a counter is added", () => {
    const clean = cleanFileName(`${"x".repeat(296)}.pdf`);
    expect(numberedFileName(clean, 2)).toBe(`${"x".repeat(176)} (2).pdf`);
  });
});

test.each([
  ["report.pdf", 2, "report (2).pdf"],
  ["archive.tar.gz", 3, "archive.tar (3).gz"],
  ["README", 2, "README (2)"],
  [".env", 2, ".env (2)"],
  [".config.json", 4, ".config (4).json"],
])("numberedFileName(%j, %i) is %j", (name, n, numbered) => {
  expect(numberedFileName(name, n)).toBe(numbered);
});

test.each([
  ["Invoice.PDF", [{ name: "PDF", extensions: ["pdf"] }, { name: "All files", extensions: ["*"] }]],
  ["README", [{ name: "All files", extensions: ["*"] }]],
  ["odd.", [{ name: "All files", extensions: ["*"] }]],
])("saveDialogFilters(%j)", (name, filters) => {
  expect(saveDialogFilters(name)).toEqual(filters);
});
