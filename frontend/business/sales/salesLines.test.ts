import { describe, expect, test } from "vitest";
import { buildManagementRecordDetail, buildObjectType } from "../../core/contract/fixtures/index.js";
import { bookingFromQuote, readSalesLines, receivableOf, salesKindOf, salesTotals, type SalesLine } from "./salesLines.js";

const line = (qty: number, unitMinor: number, taxBp = 0): SalesLine => ({ description: "x", qty, unitMinor, taxBp });
const recordOf = (kind: { key: string; systemKey?: string | null }, fields: Partial<Parameters<typeof buildManagementRecordDetail>[0]> = {}) =>
  buildManagementRecordDetail({ objectType: buildObjectType({ systemKey: null, nameSingular: "Booking", ...kind }), ...fields });

describe("sales totals", () => {
  test.each([
    { name: "two lines, one taxed", lines: [line(3, 1000, 2100), line(1, 500)], totals: { subtotal: 3500, tax: 630, total: 4130 } },
    { name: "half a hundredth rounds up", lines: [line(0.5, 1)], totals: { subtotal: 1, tax: 0, total: 1 } },
    { name: "a binary product just below the half still rounds up", lines: [line(1.005, 100)], totals: { subtotal: 101, tax: 0, total: 101 } },
    { name: "tax is rounded on each line before it is added", lines: [line(1, 5, 1000), line(1, 5, 1000)], totals: { subtotal: 10, tax: 2, total: 12 } },
    { name: "no lines", lines: [], totals: { subtotal: 0, tax: 0, total: 0 } },
  ])("$name", ({ lines, totals }) => {
    expect(salesTotals(lines)).toEqual(totals);
  });
});

describe("reading a record", () => {
  test.each([
    { key: "quote", systemKey: null, kind: "quote" },
    { key: "offer", systemKey: "quote", kind: "quote" },
    { key: "contract", systemKey: null, kind: "contract" },
    { key: "project", systemKey: "project", kind: null },
    { key: "booking", systemKey: "project", kind: null },
  ])("type $key / $systemKey is $kind", ({ key, systemKey, kind }) => {
    expect(salesKindOf(recordOf({ key, systemKey }))).toBe(kind);
  });

  test.each<{ data: Parameters<typeof readSalesLines>[0]; lines: SalesLine[] }>([
    { data: {}, lines: [] },
    { data: { lineItems: "3 boxes" }, lines: [] },
    { data: { lineItems: [{ description: "Boxes", unitMinor: 250 }] }, lines: [{ description: "Boxes", qty: 1, unitMinor: 250, taxBp: 0 }] },
    { data: { lineItems: [{ description: 7, qty: "2", unitMinor: 5, taxBp: 550 }, null] }, lines: [{ description: "", qty: 1, unitMinor: 5, taxBp: 550 }, { description: "", qty: 1, unitMinor: 0, taxBp: 0 }] },
  ])("lines of $data", ({ data, lines }) => {
    expect(readSalesLines(data)).toEqual(lines);
  });
});

describe("what the panel sends", () => {
  test("a quote without a code becomes a booking pointing at its id, with the lines on screen", () => {
    const quote = recordOf({ key: "quote" }, { code: null, amountMinor: 9900, data: { client: "Nordhafen", lineItems: [] } });
    expect(bookingFromQuote(quote, [line(2, 1000)], "SEK")).toEqual({
      objectKey: "booking",
      title: quote.title,
      amountMinor: 2000,
      currency: "SEK",
      data: { client: "Nordhafen", lineItems: [line(2, 1000)], convertedFrom: quote.id },
      links: [{ kind: "RECORD", id: quote.id }],
    });
    expect(bookingFromQuote({ ...quote, code: "QUO-7" }, [], "EUR")).toMatchObject({ amountMinor: 9900, data: { convertedFrom: "QUO-7" } });
  });

  test.each<{ data: Record<string, string>; counterparty: string }>([
    { data: { client: " ", customer: " Hotel Mar " }, counterparty: "Hotel Mar" },
    { data: { counterparty: "First", company: "Later" }, counterparty: "First" },
    { data: {}, counterparty: "The title" },
  ])("the counterparty of $data is $counterparty", ({ data, counterparty }) => {
    expect(receivableOf(recordOf({ key: "booking" }, { title: "The title", data }), 100, "eur").counterpartyName).toBe(counterparty);
  });

  test("a receivable carries the record's code, due date, number and a note naming it; the record's amount when the lines total 0", () => {
    const booking = recordOf({ key: "booking" }, { code: "BKG-3", title: "Lisbon", dueOn: "2026-06-01", amountMinor: 5000, data: { number: " INV-9 " } });
    expect(receivableOf(booking, 0, "sek")).toEqual({
      direction: "IN",
      kind: "CLIENT",
      title: "BKG-3 — Lisbon",
      amountMinor: 5000,
      currency: "SEK",
      counterpartyName: "Lisbon",
      dueDate: "2026-06-01",
      documentNumber: "INV-9",
      note: "Raised from booking BKG-3",
    });
    expect(receivableOf({ ...booking, code: null }, 700, "EUR")).toMatchObject({ title: "Lisbon", amountMinor: 700, note: "Raised from booking Lisbon" });
  });
});
