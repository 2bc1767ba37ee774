import type { Reference, Suggestion, TodoBuckets } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { suggestionSummary } from "../suggestions/suggestionText.js";

export interface DayPill {
  tone: "bad" | "warn" | "ok" | null;
  icon: IconName | null;
  text: string;
}

/** The day line under the heading: what is late, due and parked, or that nothing is. */
export function dayPills(buckets: TodoBuckets | null): DayPill[] {
  const { overdue, today, waiting, upcoming, noDate } = buckets ?? { overdue: [], today: [], waiting: [], upcoming: [], noDate: [] };
  const open = overdue.length + today.length + waiting.length + upcoming.length + noDate.length;
  const pills: DayPill[] = [];
  if (overdue.length > 0) pills.push({ tone: "bad", icon: "alert", text: `${overdue.length} overdue` });
  if (today.length > 0) pills.push({ tone: "warn", icon: null, text: `${today.length} due today` });
  if (waiting.length > 0) pills.push({ tone: null, icon: null, text: `${waiting.length} waiting on others` });
  if (open === 0) pills.push({ tone: "ok", icon: "check", text: "All clear" });
  else if (overdue.length === 0) pills.push({ tone: "ok", icon: null, text: "Nothing late" });
  return pills;
}

const ACTIVE_WORK_CARDS = 8;

/** The active references with the latest activity first, at most eight. */
export const activeWork = (references: readonly Reference[]): Reference[] =>
  references
    .filter((reference) => reference.state === "ACTIVE")
    .sort((a, b) => (a.lastActivityAt < b.lastActivityAt ? 1 : a.lastActivityAt > b.lastActivityAt ? -1 : 0))
    .slice(0, ACTIVE_WORK_CARDS);

const textKeys = ["title", "subject", "name", "summary"] as const;

/**
 * What a waiting suggestion is about, from the first payload text that is not blank, else in the
 * words Review gives it (the reference a message belongs to, the tags).
 */
export function railSuggestionText(suggestion: Pick<Suggestion, "kind" | "payload">): string {
  const payload: Record<string, unknown> = suggestion.payload ?? {};
  for (const key of textKeys) {
    const value = payload[key];
    if (typeof value === "string" && value.trim() !== "") return value;
  }
  return suggestionSummary({ kind: suggestion.kind, payload: suggestion.payload ?? {} }) || "A proposal to review";
}

export const railKind = (kind: Suggestion["kind"]): string => kind.replaceAll("_", " ").toLowerCase();
