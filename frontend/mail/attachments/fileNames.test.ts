import { describe, expect, test } from "vitest";
import { attachmentIcon, cleanFileName, fileErrorText, formatSize, numberedFileName, saveDialogFilters } from "./fileNames.js";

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

test.each([
  ["invite.ics", "application/octet-stream", "calendar"],
  ["meeting", "text/calendar; method=REQUEST", "calendar"],
  ["INVITE.ICS", "text/plain", "calendar"],
  ["scan.PDF", "application/octet-stream", "receipt"],
  ["scan", "application/pdf", "receipt"],
  ["photo.jpg", "image/jpeg", "file"],
])("attachmentIcon of %j (%s) is %s", (filename, mimeType, icon) => {
  expect(attachmentIcon({ filename, mimeType })).toBe(icon);
});

test.each([
  [0, "0 B"],
  [1023, "1023 B"],
  [1024, "1 KB"],
  [1536, "2 KB"],
  [1_048_575, "1024 KB"],
  [1_048_576, "1.0 MB"],
  [5_242_880, "5.0 MB"],
])("formatSize(%i) is %s", (bytes, text) => {
  expect(formatSize(bytes)).toBe(text);
});

test.each([
  [new Error("The mail connector is offline"), "The mail connector is offline"],
  [new Error(""), "Could not open that file"],
  ["a bare text", "Could not open that file"],
  [null, "Could not open that file"],
])("fileErrorText(%j)", (error, text) => {
  expect(fileErrorText(error)).toBe(text);
});
