import { describe, expect, test } from "vitest";
import { estimatedBytes } from "./attachments.js";
import { fileBadge, matchedOnLabel, unreadCount } from "./fileFinderText.js";
import { parseRecipients } from "./recipients.js";

describe("parseRecipients", () => {
  test.each([
    ["", []],
    ["ann@x.example", ["ann@x.example"]],
    ["word, ann@x.example; bob@y.example;", ["ann@x.example", "bob@y.example"]],
    ["  ann@x.example ,,; ann@x.example  ", ["ann@x.example", "ann@x.example"]],
    ["Ann <ann@x.example>; nobody", ["Ann <ann@x.example>"]],
    ["just words; and more", []],
  ])("%j", (field, addresses) => expect(parseRecipients(field)).toEqual(addresses));
});

test.each([
  [[], 0],
  [["AAAA"], 3],
  [["AA=", "AAAAA"], 6],
])("estimated bytes of Base64 lengths %j: %i", (texts, bytes) => {
  expect(estimatedBytes(texts.map((contentBase64) => ({ filename: "f", mimeType: "x", contentBase64 })))).toBe(bytes);
});

test.each([
  ["Invoice 2041.pdf", "PDF"],
  ["rooming.list.xlsx", "XLSX"],
  ["notes.markdown", "MARK"],
  ["README", "READ"],
  ["ab", "AB"],
])("badge of %j is %j", (name, badge) => expect(fileBadge(name)).toBe(badge));

test.each([
  ["name", "name"],
  ["subject", "subject"],
  ["counterparty", "who it was with"],
  ["content", "inside it"],
  ["constructor", "inside it"],
  [null, "inside it"],
])("a match on %j reads %j", (matchedOn, label) => expect(matchedOnLabel(matchedOn)).toBe(label));

test("unread files: pending, running and waiting for text recognition, a missing count being none", () => {
  expect(unreadCount({ DONE: 9, PENDING: 1, OCR_REQUIRED: 2, UNSUPPORTED: 4 })).toBe(3);
});
