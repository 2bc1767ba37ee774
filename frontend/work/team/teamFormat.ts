import { formatDayMonth, readMoment } from "../../shell/dates.js";

// Texts of the team overview: short dates, ages of moments, due flags and activity phrases.

const MINUTE = 60_000;
const DAY = 86_400_000;

const handoverStates = new Map<string, string>([
  ["OPEN", "in progress"],
  ["COMPLETE", "complete"],
]);

/** A handover's state as the member reads it; one this client does not know, in plain words. */
export const handoverStateLabel = (state: string): string => handoverStates.get(state) ?? state.replaceAll("_", " ").toLowerCase();

export function formatShortDate(value: string | null | undefined): string {
  if (!value) return "—";
  const date = readMoment(value);
  return date ? formatDayMonth(date) : value;
}

export function formatAge(moment: string, now = Date.now()): string {
  const date = readMoment(moment);
  if (!date) return "";
  const minutes = Math.floor((now - date.getTime()) / MINUTE);
  if (minutes < 1) return "now";
  if (minutes < 60) return `${minutes}m`;
  const hours = Math.floor(minutes / 60);
  return hours < 24 ? `${hours}h` : `${Math.floor(hours / 24)}d`;
}

export function dueFlagClass(dueAt: string, now = Date.now()): string {
  const due = readMoment(dueAt)?.getTime() ?? Number.NaN;
  if (due < now) return "due-flag is-overdue";
  return due - now < DAY ? "due-flag is-today" : "due-flag";
}

const phrases = new Map<string, string>([
  ["reference.created", "opened a reference"],
  ["reference.confirmed", "confirmed a reference"],
  ["reference.closed", "closed a reference"],
  ["reference.reopened", "reopened a reference"],
  ["todo.created", "added a TODO"],
  ["todo.completed", "completed a TODO"],
  ["email.linked", "linked an email"],
  ["file.added", "added a file"],
]);

export const activityPhrase = (action: string): string => phrases.get(action) ?? action.replace(/[._]/g, " ");
