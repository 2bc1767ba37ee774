import type { Absence, AbsenceKind } from "../../core/contract/index.js";
import { formatDayAndMonth } from "../../shell/memberText.js";

/** The kinds offered when marking time away, in the form's order. */
export const ABSENCE_CHOICES: readonly (readonly [AbsenceKind, string])[] = [
  ["HOLIDAY", "Holiday"],
  ["SICK", "Sick"],
  ["TRAVEL", "Travelling"],
  ["TRAINING", "Training"],
  ["OTHER", "Other"],
];

// In the list "Other" reads as plain time away.
const LIST_LABELS: ReadonlyMap<string, string> = new Map([...ABSENCE_CHOICES, ["OTHER", "Away"]]);

export const absenceKindLabel = (kind: string): string => LIST_LABELS.get(kind) ?? kind;

/** The muted line under a person's name: kind, dates, who covers and the note. */
export function absenceLine(absence: Absence): string {
  const parts = [`${absenceKindLabel(absence.kind)} · ${formatDayAndMonth(absence.from)} – ${formatDayAndMonth(absence.to)}`];
  if (absence.delegateName) parts.push(`covered by ${absence.delegateName}`);
  if (absence.note) parts.push(absence.note);
  return parts.join(" · ");
}

/** What is wrong with an absence's two dates, as the form says it; null when they make a range. */
export function absenceDatesProblem(from: string, to: string): string | null {
  if (!from) return "Say when the absence starts.";
  if (!to) return "Say when the absence ends.";
  return to < from ? "That ends before it starts." : null;
}
