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
    ["console.log", "console.log"],
    ["notes. . .", "notes"],
    ["report.pdf.", "report.pdf"],
  ])("%j gives %j", (name, clean) => {
    expect(cleanFileName(name)).toBe(clean);
  });

  test("a long name is cut to 180 units before a counter is added", () => {
    const clean = cleanFileName(`${"x".repeat(296)}.pdf`);
    expect(clean).toHaveLength(180);
    expect(numberedFileName(clean, 2)).toBe(`${"x".repeat(180)} (2)`);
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
