import type { Employment } from "../../core/contract/index.js";

/** Whether the person still works here; an employment sent without a status is a current one. */
export const isEmployed = (person: Pick<Employment, "status">) => (person.status ?? "ACTIVE") === "ACTIVE";

/** A person in the reporting chart with how far below the top they stand. */
export interface ChartPlace {
  person: Employment;
  depth: number;
}

/**
 * Who reports to whom among the active employments, depth first from the people without a line
 * manager, each person once. People the walk does not reach, because their manager is not active
 * or the managers above them form a loop, stand at the top with whoever reports to them, so the
 * chart holds every active person.
 */
export function reportingChart(employments: readonly Employment[]): ChartPlace[] {
  const active = employments.filter(isEmployed);
  const reports = new Map<string | null, Employment[]>();
  for (const person of active) {
    const manager = person.managerEmploymentId ?? null;
    const group = reports.get(manager);
    if (group) group.push(person);
    else reports.set(manager, [person]);
  }
  const chart: ChartPlace[] = [];
  const placed = new Set<string>();
  const place = (group: readonly Employment[], depth: number) => {
    for (const person of group) {
      if (placed.has(person.employmentId)) continue;
      placed.add(person.employmentId);
      chart.push({ person, depth });
      place(reports.get(person.employmentId) ?? [], depth + 1);
    }
  };
  place(reports.get(null) ?? [], 0);
  place(active, 0);
  return chart;
}

/** The title a person is shown with: their own, else their position's. */
export const shownTitle = (person: Pick<Employment, "displayTitle" | "positionName">) => person.displayTitle || person.positionName || null;
