import { describe, expect, it } from "vitest";
import { buildOrgUnit } from "./fixtures";
import { OrgUnit } from "./structure";

describe("OrgUnit", () => {
  it("checks every level of the tree", () => {
    const parent = buildOrgUnit();
    const child = buildOrgUnit({ kind: "TEAM", parentId: parent.id });
    expect(OrgUnit.safeParse({ ...parent, children: [child] }).success).toBe(true);
    expect(OrgUnit.safeParse({ ...parent, children: [{ ...child, kind: "SQUAD" }] }).success).toBe(false);
  });
});
