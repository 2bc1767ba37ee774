import { expect, test } from "vitest";
import { buildFinanceOverview } from "../../core/contract/fixtures/index.js";
import type { MoneyTab } from "../../core/stores/index.js";
import { moneyTabs, shownMoneyTab, type MoneyFigures } from "./moneyTabs.js";

const always = ["summary", "payables", "receivables", "documents", "expenses", "settled"];
const upcoming = [{ day: "2026-03-12", currency: "EUR", direction: "IN" as const, totalMinor: 100, count: 1 }];
const overview = (ready: number, withUpcoming: boolean) =>
  buildFinanceOverview({ counts: { paidWeek: 0, approvals: 0, ready, exported: 0 }, upcoming: withUpcoming ? upcoming : [] });

test.each<[string, MoneyFigures, string[], Partial<Record<MoneyTab, number>>]>([
  ["no overview and no counts", { finance: null, approvalCounts: null, runCount: 0 }, [], {}],
  ["pending decisions", { finance: null, approvalCounts: { mine: 0, pending: 3 }, runCount: 0 }, ["approvals"], { approvals: 3 }],
  ["counts of nothing pending", { finance: null, approvalCounts: { mine: 2, pending: 0 }, runCount: 0 }, [], {}],
  ["payments ready, runs not read yet", { finance: overview(2, false), approvalCounts: null, runCount: 0 }, ["runs"], { runs: 0 }],
  ["runs held, nothing ready", { finance: overview(0, false), approvalCounts: null, runCount: 4 }, ["runs"], { runs: 4 }],
  ["upcoming items", { finance: overview(0, true), approvalCounts: null, runCount: 0 }, ["cashflow"], {}],
])("with %s the conditional tabs are %j", (_case, figures, conditional, counts) => {
  const tabs = moneyTabs(figures);
  const order = ["summary", "payables", "receivables", "documents", "expenses", "approvals", "runs", "cashflow", "settled"];
  expect(tabs.map((tab) => tab.id)).toEqual(order.filter((id) => always.includes(id) || conditional.includes(id)));
  for (const tab of tabs) expect(tab.count).toBe(counts[tab.id] ?? 0);
});

test("a remembered tab that is not offered shows the summary, and comes back once it is", () => {
  const hidden = moneyTabs({ finance: overview(0, false), approvalCounts: null, runCount: 0 });
  expect(shownMoneyTab(hidden, "cashflow")).toBe("summary");
  const offered = moneyTabs({ finance: overview(0, true), approvalCounts: null, runCount: 0 });
  expect(shownMoneyTab(offered, "cashflow")).toBe("cashflow");
  expect(shownMoneyTab(offered, "payables")).toBe("payables");
});
