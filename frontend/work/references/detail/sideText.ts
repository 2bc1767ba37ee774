import type { ActivityEntry, ReferenceMemory, Todo } from "../../../core/contract/index.js";

// Wording of the side column: task lines, open points, history entries, initials, file sizes.

export const isOpenTask = (todo: Pick<Todo, "status">) => todo.status !== "DONE" && todo.status !== "CANCELLED";

/** Open tasks, then done ones, each in the server's order; cancelled ones nowhere. */
export function taskGroups(todos: readonly Todo[]): { open: Todo[]; done: Todo[] } {
  return { open: todos.filter(isOpenTask), done: todos.filter((t) => t.status === "DONE") };
}

export function taskLine(todo: Pick<Todo, "detail" | "waitingOn" | "waitingContactName">): string | null {
  if (todo.detail) return `done when ${todo.detail}`;
  if (todo.waitingOn) return `waiting on ${todo.waitingContactName ?? todo.waitingOn.toLowerCase()}`;
  return null;
}

export function openPoints(memory: Pick<ReferenceMemory, "structured"> | null): string[] {
  const outstanding = memory?.structured.outstanding;
  if (!Array.isArray(outstanding)) return [];
  return outstanding.filter((point): point is string => typeof point === "string").slice(0, 6);
}

export const taskTitle = (text: string) => text.slice(0, 200);

const historyLabels: Record<string, [label: string, tone: string]> = {
  "reference.created": ["Created", "green"],
  "reference.updated": ["Updated", "blue"],
  "reference.emails_linked": ["Messages linked", "blue"],
  "reference.email_unlinked": ["A message was unlinked", "orange"],
  "reference.merged_in": ["Merged in another reference", "purple"],
  "reference.split": ["Split into a new reference", "purple"],
  "email.received": ["Message received", "blue"],
  "email.sent": ["Message sent", "blue"],
  "todo.created": ["Task added", "green"],
  "todo.completed": ["Task done", "green"],
};

const known = (action: string) => (Object.hasOwn(historyLabels, action) ? historyLabels[action] : undefined);

export const historyLabel = (action: string) => known(action)?.[0] ?? action;

export const historyTone = (action: string) => known(action)?.[1] ?? (action.startsWith("reference.merged") ? "purple" : "blue");

export function historyActor(entry: Pick<ActivityEntry, "actorName" | "actorKind">): string {
  if (entry.actorName) return entry.actorName;
  return entry.actorKind === "USER" ? "Someone" : "Zarim";
}

export function contactInitials(displayName: string): string {
  return displayName
    .split(/\s+/)
    .filter((part) => part !== "")
    .slice(0, 2)
    .map((part) => part.charAt(0).toUpperCase())
    .join("");
}

/** Kilobytes to the nearest whole number, halves up, at least 1. */
export const fileSizeKb = (bytes: number) => Math.max(1, Math.round(bytes / 1024));
