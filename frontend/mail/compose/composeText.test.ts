import { describe, expect, test } from "vitest";
import { estimatedBytes } from "./attachments.js";
import { fileBadge, matchedOnLabel, unreadCount } from "./fileFinderText.js";
import { recipientsProblem, readRecipients } from "./recipients.js";

describe("reading a recipient field", () => {
  test.each([
    ["", [], []],
    ["ann@x.example", ["ann@x.example"], []],
    ["tomas, priya@x.example; bob@y.example;", ["priya@x.example", "bob@y.example"], ["tomas"]],
    ["  ann@x.example ,,; ann@x.example  ", ["ann@x.example", "ann@x.example"], []],
    // An "@" alone makes no address: the piece would be refused on sending.
    ["Ann <ann@x.example>; mira-at-example; a@b", [], ["Ann <ann@x.example>", "mira-at-example", "a@b"]],
  ])("%j", (field, addresses, notAddresses) => expect(readRecipients(field)).toEqual({ addresses, notAddresses }));

  test.each([
    ["priya@x.example", null],
    ["tomas, priya@x.example", "\u201ctomas\u201d is not an e-mail address"],
    ["tomas; ann", "\u201ctomas\u201d, \u201cann\u201d are not e-mail addresses"],
  ])("%j says %j", (field, text) => expect(recipientsProblem(readRecipients(field))).toBe(text));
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
