import type { PersonWorkload } from "../../core/contract/index.js";

/** Jobs and to-dos past their date. */
export const overdueOf = (person: PersonWorkload): number => person.jobsOverdue + person.tasksOverdue;

/** The board's order: most overdue first, then most waiting on them, then by name. */
export function sortBoard(people: readonly PersonWorkload[], collator = new Intl.Collator()): PersonWorkload[] {
  return [...people].sort((a, b) => overdueOf(b) - overdueOf(a) || b.waitingOnThem - a.waitingOnThem || collator.compare(a.name, b.name));
}

/** Each person's share of the largest waiting count, as a whole percentage; nobody waiting gives 0. */
export function loadPercent(waitingOnThem: number, people: readonly PersonWorkload[]): number {
  const largest = Math.max(1, ...people.map((person) => person.waitingOnThem));
  return Math.round((waitingOnThem / largest) * 100);
}

/** How long ago a moment was, in the board's coarse steps: minutes, hours, then days. */
export function sinceText(moment: string, now = Date.now()): string {
  const minutes = Math.round((now - Date.parse(moment)) / 60_000);
  if (minutes < 1) return "just now";
  if (minutes < 60) return `${minutes} min ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours}h ago`;
  const days = Math.round(hours / 24);
  return days === 1 ? "yesterday" : `${days} days ago`;
}
