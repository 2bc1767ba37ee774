import type { Reference } from "../../core/contract/index.js";

export const NO_AREA = "No area";

export interface WorkGroup {
  name: string;
  references: Reference[];
}

/**
 * The references by area, largest group first; groups of equal size keep the order of their first
 * reference, references keep the server's order, and the references without an area come last.
 */
export function groupByArea(references: readonly Reference[]): WorkGroup[] {
  const byName = new Map<string, WorkGroup>();
  const unplaced: Reference[] = [];
  for (const reference of references) {
    if (!reference.areaName) {
      unplaced.push(reference);
      continue;
    }
    const group = byName.get(reference.areaName);
    if (group) group.references.push(reference);
    else byName.set(reference.areaName, { name: reference.areaName, references: [reference] });
  }
  const groups = [...byName.values()].sort((a, b) => b.references.length - a.references.length);
  return unplaced.length > 0 ? [...groups, { name: NO_AREA, references: unplaced }] : groups;
}

/** The first of the due, end and start dates that is set. */
export const nextDate = (reference: Reference): string | null => reference.dueOn ?? reference.endsOn ?? reference.startsOn ?? null;
