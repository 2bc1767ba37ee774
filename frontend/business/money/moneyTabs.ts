import type { ApprovalCounts, FinanceOverview } from "../../core/contract/index.js";
import type { MoneyTab } from "../../core/stores/index.js";

export interface MoneyTabEntry {
  id: MoneyTab;
  label: string;
  /** Shown in a badge when not 0. */
  count: number;
}

/** What decides which tabs show: the overview, the decision counts and the runs the store holds. */
export interface MoneyFigures {
  finance: FinanceOverview | null;
  approvalCounts: ApprovalCounts | null;
  runCount: number;
}

/** The area's tabs in their order, each only while its condition holds. */
export function moneyTabs({ finance, approvalCounts, runCount }: MoneyFigures): MoneyTabEntry[] {
  const pending = approvalCounts?.pending ?? 0;
  const tabs: [MoneyTab, string, boolean, number][] = [
    ["summary", "Summary", true, 0],
    ["payables", "To pay", true, 0],
    ["receivables", "To collect", true, 0],
    ["documents", "Invoices & proformas", true, 0],
    ["expenses", "Expenses", true, 0],
    ["approvals", "Decisions", pending > 0, pending],
    ["runs", "Payment runs", (finance?.counts.ready ?? 0) > 0 || runCount > 0, runCount],
    ["cashflow", "Cash flow", (finance?.upcoming.length ?? 0) > 0, 0],
    ["settled", "Settled", true, 0],
  ];
  return tabs.filter(([, , shown]) => shown).map(([id, label, , count]) => ({ id, label, count }));
}

/** The remembered tab while it is offered, else the summary. */
export function shownMoneyTab(tabs: readonly MoneyTabEntry[], remembered: MoneyTab): MoneyTab {
  return tabs.some((tab) => tab.id === remembered) ? remembered : "summary";
}
