import type { OrganizationAllowance, Rule } from "../../core/contract/index.js";
import type { SettingsTone } from "../../styles/settings/SettingsKit.js";

// The figures the AI pages draw from an allowance and from the smart rules' runs.

/** The renewal day as "14 Mar"; a text that is no date is shown as it came. */
export function formatRenewalDate(periodEnd: string): string {
  const date = new Date(periodEnd);
  if (Number.isNaN(date.getTime())) return periodEnd;
  return date.toLocaleDateString(undefined, { day: "numeric", month: "short" });
}

/** The tone of an allowance's spent share: bad from 90 %, warn from 75 %, else (and without one) ai. */
export function allowanceTone(allowance: { percentUsed: number } | null): SettingsTone {
  if (!allowance) return "ai";
  if (allowance.percentUsed >= 90) return "bad";
  if (allowance.percentUsed >= 75) return "warn";
  return "ai";
}

/** The organisation meter's texts; none while nothing has been issued (no allowance, or a limit of 0). */
export function organizationMeter(allowance: OrganizationAllowance | null): { percent: number; label: string; right: string } | null {
  if (!allowance || allowance.creditLimit <= 0) return null;
  return {
    percent: allowance.percentUsed,
    label: `${allowance.percentUsed}% of the organisation allowance used`,
    right: `${allowance.creditsUsed.toLocaleString()} of ${allowance.creditLimit.toLocaleString()} credits · renews ${formatRenewalDate(allowance.periodEnd)}`,
  };
}

type Runs = Pick<Rule, "applied" | "failed">;

/** The share of runs that applied cleanly, as a whole percentage; none before any run. */
export function cleanShare(rules: readonly Runs[]): number | null {
  const applied = rules.reduce((sum, rule) => sum + rule.applied, 0);
  const runs = applied + rules.reduce((sum, rule) => sum + rule.failed, 0);
  return runs === 0 ? null : Math.round((applied / runs) * 100);
}

/** The line of the row that leads to the open requests. */
export const askingLine = (count: number) => `${count} ${count === 1 ? "person is" : "people are"} asking for more allowance`;
