import type { SuggestionKind } from "../../core/contract/index.js";

/** The greeting for the local hour of `now`. */
export function greeting(now = new Date()): string {
  const hour = now.getHours();
  if (hour < 12) return "Good morning";
  return hour < 18 ? "Good afternoon" : "Good evening";
}

/** The part of the display name, else of the user name, before the first blank or at sign. */
export function firstName(user: { displayName?: string | null; username?: string | null } | null | undefined): string {
  const name = user?.displayName || user?.username || "";
  return name.split(/[\s@]/, 1)[0] ?? "";
}

const things = (count: number) => `${count} thing${count === 1 ? "" : "s"}`;

/** How the day stands, in one line. */
export function dayLine(overdue: number, today: number): string {
  if (overdue > 0) return `${things(overdue)} needed attention before today.`;
  if (today > 0) return `${things(today)} due today.`;
  return "Nothing is overdue. That is worth noticing.";
}

const suggestionLabels: Partial<Record<SuggestionKind, string>> = {
  TODO: "A task found in your mail",
  TODO_COMPLETION: "A task that looks finished",
  REFERENCE: "A new unit of work",
  REFERENCE_LINK: "A message that belongs to existing work",
  TAG: "Suggested tags",
};

export const suggestionLabel = (kind: SuggestionKind): string =>
  (Object.hasOwn(suggestionLabels, kind) && suggestionLabels[kind]) || "A suggestion";
