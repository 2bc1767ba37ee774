import { describe, expect, test } from "vitest";
import { buildReference } from "../../core/contract/fixtures/index.js";
import { groupByArea, nextDate } from "./workGroups.js";

const at = (code: string, areaName: string | null) => buildReference({ code, areaName });
const shape = (codes: [string, string | null][]) => groupByArea(codes.map(([code, area]) => at(code, area))).map((g) => `${g.name}: ${g.references.map((r) => r.code).join(",")}`);

describe("grouping active work by area", () => {
  test.each([
    { name: "largest group first, server order inside", rows: [["1", "Sea"], ["2", "Air"], ["3", "Air"]], groups: ["Air: 2,3", "Sea: 1"] },
    { name: "equal sizes keep the order of their first reference", rows: [["1", "Sea"], ["2", "Air"], ["3", "Air"], ["4", "Sea"]], groups: ["Sea: 1,4", "Air: 2,3"] },
    { name: "no area is last even when largest", rows: [["1", null], ["2", "Sea"], ["3", null], ["4", ""]], groups: ["Sea: 2", "No area: 1,3,4"] },
    { name: "nothing gives no groups", rows: [], groups: [] },
  ] as { name: string; rows: [string, string | null][]; groups: string[] }[])("$name", ({ rows, groups }) => {
    expect(shape(rows)).toEqual(groups);
  });

  test.each([
    { dates: { dueOn: "2026-03-01", endsOn: "2026-04-01", startsOn: "2026-02-01" }, next: "2026-03-01" },
    { dates: { dueOn: null, endsOn: "2026-04-01", startsOn: "2026-02-01" }, next: "2026-04-01" },
    { dates: { startsOn: "2026-02-01" }, next: "2026-02-01" },
    { dates: {}, next: null },
  ])("next date of $dates is $next", ({ dates, next }) => {
    expect(nextDate(buildReference(dates))).toBe(next);
  });
});
