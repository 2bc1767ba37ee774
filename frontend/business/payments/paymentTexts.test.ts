import { describe, expect, test } from "vitest";
import { dueSourceText, paymentActivityText, previewMimeType } from "./paymentTexts.js";

describe("paymentActivityText", () => {
  test.each([
    ["payment.created", "Mira Hale", "Mira Hale raised this payment"],
    ["payment.paid", null, "Zarim marked it paid"],
    ["payment.needs_info", "Jon", "Jon asked for information"],
    ["payment.approval_requested", "Jon", "Waiting for approval"],
    ["payment.check_mismatch", null, "Checked against the contract: does not match"],
    ["payment.check_missing", "Jon", "No contract to check against"],
    ["payment.bank_details_changed", "Jon", "bank details changed"],
    ["invoice.payment.linked_up", null, "invoice.linked up"],
  ])("%s by %s", (action, actor, text) => {
    expect(paymentActivityText(action, actor)).toBe(text);
  });
});

test.each([
  ["CONTRACT_TERMS", "Based on contract payment terms"],
  ["MANUAL", "Entered by hand"],
  ["PROFORMA", "From the proforma"],
])("the due source %s reads %s", (source, text) => {
  expect(dueSourceText(source)).toBe(text);
});

test.each([
  ["Lease.PDF", "application/pdf"],
  ["scan.jpeg", "image/*"],
  ["terms.md", "text/plain"],
  ["contract", "application/octet-stream"],
  ["archive.zip", "application/octet-stream"],
])("%s previews as %s", (name, type) => {
  expect(previewMimeType(name)).toBe(type);
});
