import type { ActivityRange, PersonActivity } from "../../../core/contract/index.js";

export type InsightTone = "overdue" | "warn" | "todo";

const toneWords: [InsightTone, string[]][] = [
  ["overdue", ["attention", "overdue", "stalled"]],
  ["warn", ["support", "imbalance", "issue"]],
];

export function insightTone(category: string): InsightTone {
  const lower = category.toLowerCase();
  return toneWords.find(([, words]) => words.some((word) => lower.includes(word)))?.[0] ?? "todo";
}

export const insightLabel = (category: string): string => category.toLowerCase().replace(/_/g, " ");

export function formatActiveTime(ms: number): string {
  const minutes = Math.round(ms / 60_000);
  return minutes < 60 ? `${minutes}m` : `${Math.floor(minutes / 60)}h ${minutes % 60}m`;
}

export const completion = (person: Pick<PersonActivity, "todosAssigned" | "todosCompleted">): number =>
  person.todosAssigned === 0 ? 0 : Math.round((person.todosCompleted / person.todosAssigned) * 100);

export const activityRanges: { range: ActivityRange; label: string }[] = [
  { range: "day", label: "Today" },
  { range: "week", label: "This week" },
  { range: "month", label: "This month" },
];

export const retentionChoices: { days: 30 | 90 | 180 | 365; label: string }[] = [
  { days: 30, label: "30 days" },
  { days: 90, label: "90 days" },
  { days: 180, label: "180 days" },
  { days: 365, label: "1 year" },
];
