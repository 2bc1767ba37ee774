import { StructureOrganization } from "@zarim/frontend/contract";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// The organisation's structure: its writes show in the organisation's figures, and the refusals
// that keep the tree and the memberships sound.

let harness: Harness;
let token = "";
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  token = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const books = () => harness.standin.state.books(org);
const call = (method: string, path: string, body?: unknown) => harness.api(path, { method, token, organization: org, ...(body === undefined ? {} : { body }) });
const counts = async () => StructureOrganization.parse((await call("GET", "/v1/structure/organization")).body).counts;
const unit = (name: string) => {
  const found = books().units.find((u) => u.name === name);
  if (!found) throw new Error(`no unit ${name}`);
  return found;
};

describe("the organisation's figures follow the structure's writes", () => {
  test.each([
    { name: "a new unit", write: () => call("PUT", "/v1/structure/units", { name: "Sales", parentId: null, kind: "DEPARTMENT" }), change: { units: 1 } },
    { name: "an archived unit", write: () => call("POST", `/v1/structure/units/${unit("Finance").id}/archive`, { archived: true }), change: { units: -1 } },
    { name: "a new position", write: () => call("PUT", "/v1/structure/positions", { name: "Customs broker" }), change: { positions: 1 } },
    {
      name: "an ended employment",
      write: () => call("PUT", `/v1/structure/people/${books().employments[0]?.employmentId}`, { status: "ENDED" }),
      change: { employments: -1 },
    },
  ])("$name", async ({ write, change }) => {
    const before = await counts();
    expect((await write()).status).toBeLessThan(300);
    expect(await counts()).toEqual({ ...before, ...Object.fromEntries(Object.entries(change).map(([key, by]) => [key, before[key as keyof typeof before] + by])) });
  });
});

describe("refusals", () => {
  test("a unit cannot move inside itself or its own units", async () => {
    const operations = unit("Operations");
    for (const parent of [operations, unit("Sea freight desk")]) {
      const answer = await call("PUT", "/v1/structure/units", { id: operations.id, name: "Operations", parentId: parent.id, kind: "DEPARTMENT" });
      expect(answer.status).toBe(422);
    }
    expect(unit("Operations").parentId).toBeNull();
  });

  test("a person's primary unit cannot be added as another of theirs, and becoming primary takes a unit off the others", async () => {
    const priya = books().employments[2];
    if (!priya) throw new Error("no third employment");
    expect((await call("POST", `/v1/structure/people/${priya.employmentId}/units`, { orgUnitId: priya.primaryOrgUnitId })).status).toBe(422);
    await call("PUT", `/v1/structure/people/${priya.employmentId}`, { primaryOrgUnitId: unit("Finance").id });
    expect(priya.secondaryUnitIds).toEqual([]);
  });
});
