import type { AiUsage } from "../../core/contract/index.js";

/** The 30 days' cost in US dollars and credits spent. */
export interface UsageTotals {
  costUsd: number;
  credits: number;
}

const sum = (values: readonly number[]) => values.reduce((total, value) => total + value, 0);

/**
 * The totals of a usage answer: its two total fields, else its `totals` record, else the sum of
 * its actions, each figure on its own.
 */
export function usageTotals(usage: AiUsage): UsageTotals {
  return {
    costUsd: usage.totalCostUsd ?? usage.totals?.costUsd ?? sum(usage.byAction.map((row) => row.costUsd)),
    credits: usage.totalCredits ?? usage.totals?.credits ?? sum(usage.byAction.map((row) => row.credits)),
  };
}
