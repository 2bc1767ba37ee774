import { expect, test } from "vitest";
import { attachmentIcon, fileErrorText, formatSize } from "./fileNames.js";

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
