import type { Todo } from "../../core/contract/index.js";
import { formatDayMonth } from "../../shell/dates.js";

const DAY_MS = 86_400_000;

export interface DueFlag {
  text: string;
  tone: "is-overdue" | "is-today" | null;
}

/** When a to-do is due, in words, by whole days from `now` rounded half up. */
export function dueFlag(todo: Pick<Todo, "dueAt" | "isOverdue">, now = Date.now()): DueFlag {
  if (todo.dueAt === null) return { text: "no date", tone: null };
  const due = new Date(todo.dueAt);
  // `+ 0` turns a rounded -0 into 0.
  const days = Math.round((due.getTime() - now) / DAY_MS) + 0;
  const text =
    days < -1
      ? `${Math.abs(days)} days ago`
      : days === -1
        ? "yesterday"
        : days === 0
          ? "today"
          : days === 1
            ? "tomorrow"
            : formatDayMonth(due);
  return { text, tone: todo.isOverdue ? "is-overdue" : days <= 0 ? "is-today" : null };
}

export const statusText = (status: Todo["status"]): string => status.replace("_", " ").toLowerCase();

/** Whom the to-do waits on, with its note; null when it waits on nobody. */
export function waitingText(todo: Pick<Todo, "waitingOn" | "waitingContactName" | "waitingNote">): string | null {
  if (!todo.waitingOn) return null;
  const whom = todo.waitingContactName ?? todo.waitingOn.toLowerCase();
  return `waiting on ${whom}${todo.waitingNote ? ` · ${todo.waitingNote}` : ""}`;
}
