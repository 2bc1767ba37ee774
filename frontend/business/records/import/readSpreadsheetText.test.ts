import { expect, test } from "vitest";
import { notSpreadsheetRefusal, readSpreadsheet, readSpreadsheetText } from "./readSpreadsheetText.js";

const utf16le = (text: string) => new Uint8Array([0xff, 0xfe, ...[...text].flatMap((ch) => [ch.charCodeAt(0) & 0xff, ch.charCodeAt(0) >> 8])]);
const utf16be = (text: string) => new Uint8Array([0xfe, 0xff, ...[...text].flatMap((ch) => [ch.charCodeAt(0) >> 8, ch.charCodeAt(0) & 0xff])]);
const utf8 = (text: string) => new TextEncoder().encode(text);

test.each([
  ["UTF-8", utf8("Name\nCafé Ålesund")],
  ["UTF-8 with its mark", new Uint8Array([0xef, 0xbb, 0xbf, ...utf8("Name\nCafé Ålesund")])],
  ["UTF-16 LE with its mark", utf16le("Name\nCafé Ålesund")],
  ["UTF-16 BE with its mark", utf16be("Name\nCafé Ålesund")],
  ["Windows-1252", new Uint8Array([...utf8("Name\nCaf"), 0xe9, 0x20, 0xc5, ...utf8("lesund")])],
])("%s", (_encoding, bytes) => {
  expect(readSpreadsheetText(bytes)).toBe("Name\nCafé Ålesund");
});

test("Windows-1252 punctuation beyond Latin-1 reads as itself", () => {
  expect(readSpreadsheetText(new Uint8Array([0x93, 0x41, 0x94, 0x20, 0x80]))).toBe("\u201cA\u201d €");
});

test.each([
  ["a zip archive", new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x06, 0x00])],
  ["random bytes", new Uint8Array([0x9c, 0x01, 0xfe, 0x33, 0x00, 0x87, 0x12, 0xd4])],
])("%s is refused as not a spreadsheet", (_what, bytes) => {
  expect(readSpreadsheet(bytes)).toEqual({ refusal: notSpreadsheetRefusal });
});

test("text with tabs, line ends and a form feed is a spreadsheet", () => {
  expect(readSpreadsheet(utf8("Name\tCity\r\nAcme\tOslo\f\n"))).toEqual({ text: "Name\tCity\r\nAcme\tOslo\f\n" });
});
