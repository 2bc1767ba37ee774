import { describe, expect, test } from "vitest";
import { parsePlainAmount } from "./parsePlainAmount.js";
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

describe("parsePlainAmount", () => {
  test.each([
    ["12,50", 1250],
    ["1 234,56", 123456],
    ["  40 ", 4000],
    ["0.015", 2],
    ["1.234,56", null],
    ["1,234.56", null],
    ["€ 40", null],
    ["0", null],
    ["   ", null],
    ["-5", null],
    ["0x10", null],
    ["12,5,0", null],
  ])("%j reads as %j", (typed, minor) => {
    expect(parsePlainAmount(typed)).toBe(minor);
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
