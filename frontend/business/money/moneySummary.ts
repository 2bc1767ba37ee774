import type { FinanceOverview } from "../../core/contract/index.js";
import { formatWholeMoney, formatWholeMoneyList } from "../../core/money/index.js";
import type { MoneyTab } from "../../core/stores/index.js";
import type { KpiTone } from "./KpiCard.js";

export interface SummaryCard {
  label: string;
  value: string;
  detail: string;
  tone: KpiTone;
  opens: MoneyTab;
}

type Currencies = FinanceOverview["currencies"];

const list = (currencies: Currencies, amount: (entry: Currencies[number]) => number) =>
  formatWholeMoneyList(currencies.map((entry) => ({ currency: entry.currency, amountMinor: amount(entry) })));

/** Nothing owed either way, nothing paid this week and nothing missing a field. */
export function isMoneyEmpty(finance: FinanceOverview | null): boolean {
  if (!finance) return true;
  const nothingOpen = finance.currencies.every((entry) => entry.payables.openMinor === 0 && entry.receivables.openMinor === 0);
  return nothingOpen && finance.counts.paidWeek === 0 && finance.exceptions.length === 0;
}

/** The summary's cards in their order; the decision and ready cards only while they count something. */
export function summaryCards(finance: FinanceOverview): SummaryCard[] {
  const { currencies, counts } = finance;
  const zero = formatWholeMoney(0, "EUR");
  const side = (key: "payables" | "receivables", calm: KpiTone, label: string, opens: MoneyTab): SummaryCard => {
    const overdue = list(currencies, (entry) => entry[key].overdueMinor);
    return {
      label,
      value: list(currencies, (entry) => entry[key].openMinor) || zero,
      detail: overdue ? `${overdue} overdue` : "nothing overdue",
      tone: overdue ? "red" : calm,
      opens,
    };
  };
  const cards = [side("payables", "blue", "We owe", "payables"), side("receivables", "green", "We are owed", "receivables")];
  if (counts.approvals > 0)
    cards.push({ label: "Waiting for a decision", value: String(counts.approvals), detail: list(currencies, (entry) => entry.approvalAmountMinor), tone: "amber", opens: "approvals" });
  if (counts.ready > 0)
    cards.push({ label: "Ready to pay", value: String(counts.ready), detail: list(currencies, (entry) => entry.readyAmountMinor), tone: "blue", opens: "runs" });
  return cards;
}

const issueLabels: Readonly<Record<string, string>> = {
  no_payee: "No payee",
  no_amount: "No amount",
  no_currency: "No currency",
  no_due_date: "No due date",
  duplicate: "Possible duplicate",
  mismatch: "Differs from the contract",
  no_proof: "No payment proof",
  iban_changed: "Bank details changed",
};

/** The label of an exception's issue key; an unknown key shows as it is. */
export const exceptionIssueLabel = (key: string): string => issueLabels[key] ?? key;

/** The banner about payments handed to the bank and not yet confirmed as paid. */
export function exportedNotice(count: number): string {
  return `${count} payment${count === 1 ? " has" : "s have"} been exported for the bank and not yet confirmed as paid. Exporting is not paying — confirm them under Payment runs once the money has actually gone.`;
}
