import { afterEach, expect, test, vi } from "vitest";
import { buildBatchCandidate } from "../../../core/contract/fixtures/index.js";
import { createdText, defaultRunName, paidText, runFileName, selectionTotals } from "./paymentRuns.js";

afterEach(() => vi.useRealTimers());

test.each([
  ["Supplier payments 2026-03-01", "supplier-payments-2026-03-01"],
  ["Été 2026 / Q1", "t-2026-q1"],
  ["!!!", "payment-batch"],
  ["", "payment-batch"],
  ["--Week  11--", "week-11"],
  ["a".repeat(80), "a".repeat(60)],
  // The cut may leave a hyphen at the end; it stays.
  [`${"a".repeat(59)} b`, `${"a".repeat(59)}-`],
])("the run %j saves as %j.csv", (name, file) => {
  expect(runFileName(name)).toBe(file);
});

test("the default name takes the UTC date, not the local one", () => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date("2026-03-01T23:30:00-05:00"));
  expect(defaultRunName()).toBe("Supplier payments 2026-03-02");
});

test("totals add up per currency in first-seen order", () => {
  const eur = (amountMinor: number) => buildBatchCandidate({ currency: "EUR", amountMinor });
  expect(selectionTotals([eur(10_000), buildBatchCandidate({ currency: "USD", amountMinor: 5_050 }), eur(2_550)])).toBe("€125.50 + $50.50");
  expect(selectionTotals([])).toBe("nothing");
});

test.each([
  [createdText("Run A", 1), "Run A created with 1 item."],
  [createdText("Run A", 3), "Run A created with 3 items."],
  [paidText(3, true), "3 payments marked paid. The batch is closed."],
  [paidText(1, false), "1 payment marked paid."],
])("%j", (text, expected) => {
  expect(text).toBe(expected);
});
