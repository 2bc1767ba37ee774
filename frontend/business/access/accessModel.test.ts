import { describe, expect, test } from "vitest";
import type { AccessCell, BusinessAccess } from "../../core/contract/index.js";
import { cellOf, cellTooltip, displayLevel, hasAccess, LEVEL_TONES, levelLabel, toggled } from "./accessModel.js";

describe("a cell as the grid shows it", () => {
  const cases: { name: string; cell: AccessCell | undefined; label: string; tone: string; tooltip: string; reaches: boolean }[] = [
    { name: "no cell", cell: undefined, label: "None", tone: "none", tooltip: "No access", reaches: false },
    { name: "a level", cell: { level: "EDIT", capabilities: ["ops.view", "ops.edit"] }, label: "Edit", tone: "edit", tooltip: "ops.view\nops.edit", reaches: true },
    { name: "a level with nothing enforced", cell: { level: "VIEW", capabilities: [] }, label: "View", tone: "view", tooltip: "No access", reaches: false },
    { name: "capabilities set one by one", cell: { level: null, capabilities: ["ops.manage"] }, label: "Custom", tone: "custom", tooltip: "ops.manage", reaches: true },
    { name: "a custom cell with nothing in it", cell: { level: null, capabilities: [] }, label: "Custom", tone: "custom", tooltip: "No access", reaches: false },
    { name: "admin", cell: { level: "ADMIN", capabilities: ["a"] }, label: "Admin", tone: "manage", tooltip: "a", reaches: true },
  ];
  test.each(cases)("$name", ({ cell, label, tone, tooltip, reaches }) => {
    const level = displayLevel(cell);
    expect([levelLabel(level), LEVEL_TONES[level], cellTooltip(cell), hasAccess(cell)]).toEqual([label, tone, tooltip, reaches]);
  });
});

test("a cell is found under its own key only, never through the map's prototype", () => {
  const access: BusinessAccess = { departments: [], modules: [], cells: { "d1:ops": { level: "VIEW", capabilities: [] } } };
  expect(cellOf(access, "d1", "ops")?.level).toBe("VIEW");
  expect(cellOf(access, "d1", "ops2")).toBeUndefined();
  expect(cellOf(access, "constructor", "")).toBeUndefined();
  expect(cellOf({ ...access, cells: {} }, "__proto__", "")).toBeUndefined();
});

test("ticking takes a held capability out and appends a new one at the end", () => {
  expect(toggled(["a", "b"], "a")).toEqual(["b"]);
  expect(toggled(["b"], "a")).toEqual(["b", "a"]);
});
