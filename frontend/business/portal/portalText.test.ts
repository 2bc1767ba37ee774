import { describe, expect, test } from "vitest";
import type { PortalPreview } from "../../core/contract/index.js";
import {
  financeDocumentLabel,
  paymentLabel,
  portalAddress,
  previewAmountLine,
  previewHeadings,
  previewReferenceTail,
  referenceLabel,
  renamedLabel,
  shareKindText,
} from "./portalText.js";

describe("object labels", () => {
  test.each([
    ["code and title", referenceLabel({ code: "LH-104", title: "Oslo to Gdańsk" }), "LH-104 · Oslo to Gdańsk"],
    ["a reference without a code", referenceLabel({ code: null, title: "Oslo to Gdańsk" }), "Oslo to Gdańsk"],
    ["an unclassified document", financeDocumentLabel({ docType: "UNCLASSIFIED", documentNumber: "77", supplierName: "Baltic Oy" }), "Document · 77 · Baltic Oy"],
    ["an invoice without number", financeDocumentLabel({ docType: "INVOICE", documentNumber: null, supplierName: "Baltic Oy" }), "invoice · Baltic Oy"],
    [
      "a payment with its counterparty",
      paymentLabel({ counterpartyName: "Nordvik", title: "Freight", documentNumber: "INV-9", amountMinor: 1234, currency: "EUR" }),
      "Nordvik · INV-9 · 12.34 EUR",
    ],
    [
      "a payment without counterparty",
      paymentLabel({ counterpartyName: null, title: "Freight", documentNumber: null, amountMinor: 5, currency: "SEK" }),
      "Freight · 0.05 SEK",
    ],
    [
      "a payment of whole units",
      paymentLabel({ counterpartyName: "", title: "Deposit", documentNumber: null, amountMinor: 100000, currency: "USD" }),
      "Deposit · 1000.00 USD",
    ],
  ])("%s", (_what, label, expected) => {
    expect(label).toBe(expected);
  });

  test.each([
    ["REFERENCE", "reference"],
    ["FINANCIAL_DOCUMENT", "financial document"],
  ])("the kind %s reads %s", (kind, text) => {
    expect(shareKindText(kind)).toBe(text);
  });
});

describe("the rename rule", () => {
  test.each([
    ["unchanged text", "Bookings", "Bookings", undefined],
    ["unchanged after trimming", "  Bookings ", "Bookings", undefined],
    ["an empty field over the standard label", "", null, undefined],
    ["spaces over the standard label", "   ", undefined, undefined],
    ["a new name", " Groups ", null, "Groups"],
    ["a cleared name", "  ", "Bookings", null],
  ] as const)("%s", (_what, typed, displayName, sent) => {
    expect(renamedLabel(typed, displayName)).toBe(sent);
  });
});

describe("the preview", () => {
  const reference = { id: "r", title: "Oslo to Gdańsk" };
  const preview = (references: number, documents: number, amounts: number): PortalPreview => ({
    references: Array.from({ length: references }, (_v, i) => ({ ...reference, id: `r${i}` })),
    documents: Array.from({ length: documents }, (_v, i) => ({ id: `d${i}`, filename: "a.pdf" })),
    amounts: Array.from({ length: amounts }, (_v, i) => ({ id: `a${i}`, status: "OPEN" })),
  });

  test.each([
    [1, 0, 2, { references: "They see 1 shared item of work", documents: "0 documents", amounts: "2 amounts" }],
    [0, 1, 1, { references: "They see 0 shared items of work", documents: "1 document", amounts: "1 amount" }],
  ])("%i references, %i documents and %i amounts", (references, documents, amounts, headings) => {
    expect(previewHeadings(preview(references, documents, amounts))).toEqual(headings);
  });

  test.each([
    ["with state and date", { ...reference, state: "ACTIVE", startsOn: "2026-04-01" }, " · ACTIVE · 2026-04-01"],
    ["with the status hidden", { ...reference, startsOn: "2026-04-01" }, " · status hidden · 2026-04-01"],
    ["with the dates hidden", { ...reference, state: "CLOSED", startsOn: null }, " · CLOSED"],
  ])("a reference %s", (_what, row, tail) => {
    expect(previewReferenceTail(row)).toBe(tail);
  });

  test.each([
    ["number and amount", { id: "a", number: "INV-9", status: "APPROVED", amountMinor: 1234, currency: "EUR" }, "INV-9 · APPROVED · 12.34 EUR"],
    ["no number", { id: "a", status: "PAID", amountMinor: 0, currency: "EUR" }, "Amount · PAID · 0.00 EUR"],
    ["no amount", { id: "a", number: "INV-9", status: "OPEN", currency: "EUR" }, "INV-9 · OPEN"],
    ["no currency", { id: "a", status: "OPEN", amountMinor: 250 }, "Amount · OPEN · 2.50"],
  ])("an amount with %s", (_what, amount, line) => {
    expect(previewAmountLine(amount)).toBe(line);
  });
});

test.each([
  ["", "https://yourname.portal.zarim.invalid"],
  [" acme", "https:// acme.portal.zarim.invalid"],
])("the address %j reads %s", (slug, address) => {
  expect(portalAddress(slug)).toBe(address);
});
