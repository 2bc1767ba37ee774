import { expect, test } from "vitest";
import { buildPurchaseOrder } from "../../../core/contract/fixtures/index.js";
import { lineAmount, linesTotal, orderBody, payableGaps, payableOf } from "./purchaseOrders.js";

const order = (changes: Record<string, unknown>) => ({
  ...buildPurchaseOrder(),
  supplierContactId: "c1",
  referenceId: "r1",
  notes: null,
  lines: [],
  ...changes,
});
const contacts = [{ id: "c1", name: "Aurora Packaging Oy" }];

test("a line of 2.5 at 3.33 comes to 8.33, halves going up", () => {
  expect(lineAmount({ description: "Wrap", quantity: 2.5, unitPriceMinor: 333 })).toBe(833);
  expect(linesTotal([{ description: "", quantity: 2, unitPriceMinor: 100 }, { description: "Wrap", quantity: 2.5, unitPriceMinor: 333 }])).toBe(1033);
});

test("the body sends only the lines with a description, trimmed, and the currency upper-cased", () => {
  const lines = [
    { description: "  ", quantity: 3, unitPriceMinor: 500 },
    { description: " Euro pallets ", quantity: 50, unitPriceMinor: 1200 },
  ];
  const body = orderBody({ supplierContactId: null, referenceId: null, currency: "usd", expectedAt: "", notes: "  " }, lines);
  expect(body).toEqual({
    supplierContactId: null,
    referenceId: null,
    currency: "USD",
    expectedAt: null,
    notes: null,
    lines: [{ description: "Euro pallets", quantity: 50, unitPriceMinor: 1200 }],
  });
});

test.each([
  ["a numbered order for a known contact", { number: "PO-0007", currency: "gbp" }, "PO-0007 — Aurora Packaging Oy", "GBP", "Received purchase order PO-0007"],
  ["an order without number", { number: null, supplierContactId: null, supplier: "Nordvik Timber AB" }, "Purchase order — Nordvik Timber AB", "EUR", "Received purchase order"],
  ["an order without supplier", { number: null, supplierContactId: null, supplier: null, currency: null }, "Purchase order — supplier", "EUR", "Received purchase order"],
])("%s raises its payable", (_case, changes, title, currency, note) => {
  expect(payableOf(order({ totalMinor: 60_000, expectedAt: "2026-03-20", ...changes }), contacts)).toMatchObject({ direction: "OUT", kind: "SUPPLIER", title, currency, note, amountMinor: 60_000 });
});

test.each([
  [{ totalMinor: 60_000, expectedAt: "2026-03-20" }, null],
  // An order without an expected date raises its payable all the same, undated.
  [{ totalMinor: 60_000, expectedAt: null }, null],
  [{ totalMinor: 0, expectedAt: null }, "The payable needs an amount before it can be raised."],
  [{ totalMinor: 0, expectedAt: "2026-03-20", currency: " " }, "The payable needs an amount and a currency before it can be raised."],
])("an order %j lacks %j", (changes, gaps) => {
  expect(payableGaps(payableOf(order(changes), contacts))).toBe(gaps);
});
