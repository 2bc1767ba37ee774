import type { OrgUnit, OrgUnitKind } from "../../core/contract/index.js";

export const UNIT_KIND_LABELS: Readonly<Record<OrgUnitKind, string>> = {
  DEPARTMENT: "Department",
  SUBDEPARTMENT: "Subdepartment",
  TEAM: "Team",
};

/** The kind of a unit added inside a unit of each kind: teams nest in teams. */
export const CHILD_UNIT_KIND: Readonly<Record<OrgUnitKind, OrgUnitKind>> = {
  DEPARTMENT: "SUBDEPARTMENT",
  SUBDEPARTMENT: "TEAM",
  TEAM: "TEAM",
};

/** A unit of the tree with how deep it sits; 0 is top level. */
export interface PlacedUnit {
  unit: OrgUnit;
  depth: number;
}

/** The units depth first, each before its children, children in the order sent. */
export function flattenUnits(units: readonly OrgUnit[]): PlacedUnit[] {
  const placed: PlacedUnit[] = [];
  const visit = (level: readonly OrgUnit[], depth: number) => {
    for (const unit of level) {
      placed.push({ unit, depth });
      visit(unit.children, depth + 1);
    }
  };
  visit(units, 0);
  return placed;
}

/**
 * The units a unit may be moved inside: every unit outside its own branch, so that no move puts
 * a unit under itself. In the flattened tree a branch is the unit and the deeper entries right
 * after it.
 */
export function moveTargets(tree: readonly PlacedUnit[], unitId: string): PlacedUnit[] {
  const start = tree.findIndex((entry) => entry.unit.id === unitId);
  if (start < 0) return [...tree];
  const own = tree[start]?.depth ?? 0;
  let end = start + 1;
  while (end < tree.length && (tree[end]?.depth ?? 0) > own) end += 1;
  return [...tree.slice(0, start), ...tree.slice(end)];
}

/** A unit's name in a choice list, indented two no-break spaces per level. */
export const indentedName = ({ unit, depth }: PlacedUnit) => "\u00a0\u00a0".repeat(depth) + unit.name;
