import { expect, test } from "vitest";
import { barPercent, cashFlowGroups, cashFlowScale, netSign } from "./cashFlowDays.js";

const entry = (day: string, currency: string, direction: "IN" | "OUT", totalMinor: number) => ({ day, currency, direction, totalMinor, count: 1 });

test("entries group by currency in first-seen order, days sorted, one day summing both directions", () => {
  const groups = cashFlowGroups([
    entry("2026-03-12", "GBP", "OUT", 100),
    entry("2026-03-11", "EUR", "IN", 50_000),
    entry("2026-03-10", "GBP", "IN", 700),
    entry("2026-03-11", "EUR", "OUT", 20_000),
    entry("2026-03-10", "GBP", "IN", 300),
  ]);
  expect(groups).toEqual([
    {
      currency: "GBP",
      days: [
        { day: "2026-03-10", inMinor: 1000, outMinor: 0 },
        { day: "2026-03-12", inMinor: 0, outMinor: 100 },
      ],
    },
    { currency: "EUR", days: [{ day: "2026-03-11", inMinor: 50_000, outMinor: 20_000 }] },
  ]);
  expect(cashFlowGroups([])).toEqual([]);
});

test.each([
  // amount, scale, percent
  [100, 1_000_000, 2],
  [500_000, 1_000_000, 50],
  [1_000_000, 1_000_000, 100],
  [0, 1, 2],
])("a bar of %i against a scale of %i is %i percent wide", (amount, scale, percent) => {
  expect(barPercent(amount, scale)).toBe(percent);
});

test("the scale is the largest single amount, at least 1", () => {
  expect(cashFlowScale([{ day: "d", inMinor: 300, outMinor: 900 }, { day: "e", inMinor: 50, outMinor: 0 }])).toBe(900);
  expect(cashFlowScale([{ day: "d", inMinor: 0, outMinor: 0 }])).toBe(1);
});

test.each([
  [-1, "\u2212"],
  [0, "+"],
  [30_000, "+"],
])("a net of %i is written with %j", (net, sign) => {
  expect(netSign(net)).toBe(sign);
});
