import { describe, expect, test } from "vitest";
import type { ExtractionProposal, FinanceExtraction } from "../../core/contract/index.js";
import { blankFinanceForm, confirmRequest, formFromProposal, readUncertain, type FinanceForm } from "./financeForm.js";

const proposal: ExtractionProposal = {
  direction: "OUT",
  documentType: "INVOICE",
  counterpartyName: "Portside Terminals",
  amountMinor: 123_450,
  taxMinor: null,
  currency: "USD",
  documentNumber: "INV-7",
  issueDate: "2026-11-02",
  dueDate: null,
  confidence: 0.9,
};

const extraction = (change: Partial<FinanceExtraction> = {}): FinanceExtraction => ({
  file: { id: "file-1", filename: "invoice.pdf" },
  proposal,
  existingPaymentId: null,
  senderContactId: "contact-1",
  referenceId: "reference-1",
  sourceEmailId: "email-1",
  ...change,
});

const filled: FinanceForm = { ...blankFinanceForm, payee: " Portside Terminals ", total: "1.234,50", currency: "usd" };

describe("the form from a proposal", () => {
  test("figures become major-unit text and missing ones stay empty", () => {
    expect(formFromProposal(proposal)).toEqual({
      ...blankFinanceForm,
      payee: "Portside Terminals",
      total: "1234.50",
      currency: "USD",
      documentNumber: "INV-7",
      issueDate: "2026-11-02",
    });
  });

  test("no proposal, or a null currency, falls back to money out, an invoice, in euro", () => {
    expect(formFromProposal(null)).toEqual(blankFinanceForm);
    expect(formFromProposal({ ...proposal, currency: null, amountMinor: null }).currency).toBe("EUR");
    expect(formFromProposal({ ...proposal, currency: null, amountMinor: null }).total).toBe("");
  });

  test.each([
    [0.69, true],
    [0.7, false],
    [null, false],
  ])("confidence %s flags the reading: %s", (confidence, flagged) => {
    expect(readUncertain(extraction({ proposal: { ...proposal, confidence } }))).toBe(flagged);
  });

  test("a document without a proposal is not flagged", () => {
    expect(readUncertain(extraction({ proposal: null }))).toBe(false);
  });
});

describe("the confirmation", () => {
  test("carries the trimmed payee as title and name, the sender for money out, nulls for empty texts", () => {
    expect(confirmRequest(filled, extraction())).toEqual({
      request: {
        fileId: "file-1",
        documentType: "INVOICE",
        direction: "OUT",
        title: "Portside Terminals",
        counterpartyName: "Portside Terminals",
        counterpartyContactId: "contact-1",
        documentNumber: null,
        issueDate: null,
        dueDate: null,
        amountMinor: 123_450,
        taxMinor: null,
        subtotalMinor: null,
        currency: "USD",
        referenceId: "reference-1",
        sourceEmailId: "email-1",
        note: null,
      },
    });
  });

  test.each([
    ["12.50", { taxMinor: 1_250, subtotalMinor: 122_200 }],
    ["1234.50", { taxMinor: null, subtotalMinor: null }],
    ["2000", { taxMinor: null, subtotalMinor: null }],
    ["", { taxMinor: null, subtotalMinor: null }],
  ])("a tax of %s", (tax, expected) => {
    expect(confirmRequest({ ...filled, tax }, extraction())).toMatchObject({ request: expected });
  });

  test.each([
    [{ total: "0" }, "Total: Give an amount above zero"],
    [{ total: "abc" }, "Total: Write the amount in digits, such as 12.50"],
    [{ total: "0.004" }, "Total: The smallest amount is 0.01"],
    [{ tax: "none" }, "Of which tax: Write the amount in digits, such as 12.50"],
    [{ payee: "  " }, "Who is being paid?"],
    [{ payee: "", direction: "IN" as const }, "Who owes this?"],
  ])("%o is refused: %s", (change, error) => {
    expect(confirmRequest({ ...filled, ...change }, extraction())).toEqual({ error });
  });

  test("money in sends no contact even when the sender is known; an empty currency is sent empty", () => {
    const made = confirmRequest({ ...filled, direction: "IN", currency: "" }, extraction());
    expect(made).toMatchObject({ request: { counterpartyContactId: null, currency: "" } });
  });
});
