import type { FinanceOverview } from "../../../core/contract/index.js";

export interface CashFlowDay {
  day: string;
  inMinor: number;
  outMinor: number;
}

export interface CashFlowGroup {
  currency: string;
  days: CashFlowDay[];
}

/**
 * The upcoming entries summed per currency and day: currencies in the order they first occur,
 * each currency's days earliest first. "IN" is money in; any other direction is money out.
 */
export function cashFlowGroups(upcoming: FinanceOverview["upcoming"]): CashFlowGroup[] {
  const groups = new Map<string, Map<string, CashFlowDay>>();
  for (const entry of upcoming) {
    const days = groups.get(entry.currency) ?? new Map<string, CashFlowDay>();
    groups.set(entry.currency, days);
    const day = days.get(entry.day) ?? { day: entry.day, inMinor: 0, outMinor: 0 };
    days.set(entry.day, day);
    if (entry.direction === "IN") day.inMinor += entry.totalMinor;
    else day.outMinor += entry.totalMinor;
  }
  return [...groups].map(([currency, days]) => ({
    currency,
    days: [...days.values()].sort((a, b) => (a.day < b.day ? -1 : a.day > b.day ? 1 : 0)),
  }));
}

/** The largest single amount of a currency's days, at least 1, against which its bars are drawn. */
export const cashFlowScale = (days: readonly CashFlowDay[]): number => Math.max(1, ...days.flatMap((day) => [day.inMinor, day.outMinor]));

/** A bar's width in percent of the scale, never under 2 so that a small amount stays visible. */
export const barPercent = (amountMinor: number, scale: number): number => Math.max(2, (amountMinor / scale) * 100);

/** The sign of a day's net: "−" (U+2212) below 0, "+" for 0 and above. */
export const netSign = (netMinor: number): string => (netMinor < 0 ? "\u2212" : "+");
