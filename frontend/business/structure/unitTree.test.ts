import { describe, expect, test } from "vitest";
import { buildOrgUnit } from "../../core/contract/fixtures/index.js";
import type { OrgUnit } from "../../core/contract/index.js";
import { flattenUnits, moveTargets } from "./unitTree.js";

const unit = (name: string, children: OrgUnit[] = []) => buildOrgUnit({ name, children });

// Operations > (Sea desk > Night shift, Road desk); Finance
const tree = () => [unit("Operations", [unit("Sea desk", [unit("Night shift")]), unit("Road desk")]), unit("Finance")];
const shape = (units: OrgUnit[]) => flattenUnits(units).map(({ unit: u, depth }) => `${depth} ${u.name}`);

describe("flattening the tree", () => {
  test.each([
    { name: "no units", units: [], flat: [] },
    { name: "top-level units only", units: [unit("A"), unit("B")], flat: ["0 A", "0 B"] },
    {
      name: "each unit before its children, children in the order sent",
      units: tree(),
      flat: ["0 Operations", "1 Sea desk", "2 Night shift", "1 Road desk", "0 Finance"],
    },
  ])("$name", ({ units, flat }) => {
    expect(shape(units)).toEqual(flat);
  });
});

describe("where a unit may move", () => {
  const flat = flattenUnits(tree());
  const targets = (name: string) => {
    const moved = flat.find((entry) => entry.unit.name === name);
    return moveTargets(flat, moved?.unit.id ?? "").map((entry) => entry.unit.name);
  };

  test.each([
    { moved: "Operations", offered: ["Finance"] },
    { moved: "Sea desk", offered: ["Operations", "Road desk", "Finance"] },
    { moved: "Night shift", offered: ["Operations", "Sea desk", "Road desk", "Finance"] },
    { moved: "Road desk", offered: ["Operations", "Sea desk", "Night shift", "Finance"] },
    { moved: "Finance", offered: ["Operations", "Sea desk", "Night shift", "Road desk"] },
  ])("$moved is offered neither itself nor its own units", ({ moved, offered }) => {
    expect(targets(moved)).toEqual(offered);
  });
});
