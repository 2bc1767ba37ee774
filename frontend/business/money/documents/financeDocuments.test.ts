import { expect, test } from "vitest";
import { capitalizeCode, documentsQuery, mimeTypeFromFilename } from "./financeDocuments.js";

test.each([
  ["scan.JPG", "image/jpeg"],
  ["photo.webp", "image/webp"],
  ["contract.pdf", "application/pdf"],
  ["archive.tar.PDF", "application/pdf"],
  ["invoice.docx", "application/octet-stream"],
  ["document", "application/octet-stream"],
])("%s previews as %s", (name, type) => {
  expect(mimeTypeFromFilename(name)).toBe(type);
});

test.each([
  ["INVOICE", "Invoice"],
  ["CREDIT_NOTE", "Credit note"],
])("%s reads %s", (code, word) => {
  expect(capitalizeCode(code)).toBe(word);
});

test.each([
  [["", "  ", false], {}],
  [["INVOICE", " Kessler ", true], { docType: "INVOICE", search: "Kessler", unlinked: true }],
])("filters %j ask %j", ([docType, search, unlinked], query) => {
  expect(documentsQuery(docType as string, search as string, unlinked as boolean)).toEqual(query);
});
