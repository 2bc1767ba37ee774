import type { AnalysisState, MessageDetail, Reference, Suggestion, Todo, TodoBuckets } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";

// What the details rail shows of the stores for the open message.

/** The suggestions of the open message and those of no particular message; with none open, all. */
export function suggestionsFor(suggestions: Suggestion[], message: Pick<MessageDetail, "id"> | null): Suggestion[] {
  if (!message) return suggestions;
  return suggestions.filter((s) => s.sourceEmailId === null || s.sourceEmailId === message.id);
}

export const RAIL_TODO_LIMIT = 8;

/** The to-dos made from the message, or belonging to its reference; the first eight. */
export function todosFor(buckets: TodoBuckets | null, message: Pick<MessageDetail, "id" | "referenceId">): Todo[] {
  if (!buckets) return [];
  const all = [...buckets.overdue, ...buckets.today, ...buckets.waiting, ...buckets.upcoming, ...buckets.noDate];
  return all
    .filter((todo) => todo.sourceEmailId === message.id || (message.referenceId !== null && todo.referenceId === message.referenceId))
    .slice(0, RAIL_TODO_LIMIT);
}

const analysisLabels: Partial<Record<AnalysisState, string>> = {
  ANALYZED: "Analyzed",
  QUEUED: "Queued for analysis",
  FAILED: "Analysis failed",
  SKIPPED: "Skipped — not work mail",
};

export const analysisStateLabel = (state: AnalysisState): string =>
  (Object.hasOwn(analysisLabels, state) && analysisLabels[state]) || "Indexed, not analyzed";

/** The muted line of the reference card: codes, then messages and open tasks. */
export function referenceLine(reference: Reference): string {
  const codes = reference.externalIds.map((id) => id.value).join(" · ");
  const tasks = reference.openTodoCount > 0 ? ` · ${counted(reference.openTodoCount, "open task", "open tasks")}` : "";
  return `${codes}${codes ? " — " : ""}${counted(reference.messageCount, "message", "messages")}${tasks}`;
}
