import { BlueprintApplied, BlueprintProposal, BusinessNavigation } from "@zarim/frontend/contract";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// The Business workspace's navigation follows the organisation's modules and the caller's access;
// module switches and blueprints change it.

let harness: Harness;
const tokens: Record<string, string> = {};
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  for (const login of ["lhf-mira", "lhf-tomas", "lhf-priya"]) tokens[login] = await harness.signIn(login);
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const call = (login: string, method: string, path: string, body?: unknown) =>
  harness.api(path, { method, token: tokens[login] ?? "", organization: org, ...(body === undefined ? {} : { body }) });

async function navigation(login: string) {
  const answer = await call(login, "GET", "/v1/business/navigation");
  const parsed = BusinessNavigation.parse(answer.body);
  return { modules: new Set(parsed.sections.flatMap((s) => s.entries.map((e) => e.moduleKey))), keys: parsed.sections.flatMap((s) => s.entries.map((e) => e.key)) };
}

describe("navigation", () => {
  test("an owner sees every module that is on, with unique keys; a member only the modules their access reaches", async () => {
    const owner = await navigation("lhf-mira");
    expect(new Set(owner.keys).size).toBe(owner.keys.length);
    expect([...owner.modules]).toEqual(expect.arrayContaining(["organization", "people", "crm", "operations", "finance", "settings"]));
    expect(owner.modules.has("purchasing")).toBe(false);
    expect(owner.modules.has("management")).toBe(false);

    const member = await navigation("lhf-priya");
    expect([...member.modules].sort()).toEqual(["documents", "operations"]);
  });

  test("a module switched on or off joins or leaves the navigation", async () => {
    expect((await call("lhf-tomas", "PUT", "/v1/modules/purchasing", { enabled: true })).status).toBeLessThan(300);
    expect((await navigation("lhf-mira")).keys).toContain("purchasing.orders");
    await call("lhf-tomas", "PUT", "/v1/modules/crm", { enabled: false });
    expect((await navigation("lhf-mira")).modules.has("crm")).toBe(false);
  });
});

describe("who is away", () => {
  test("the member list, the people board and the team overview name the same people away today", async () => {
    const today = harness.standin.state.nowIso().slice(0, 10);
    const members = (await call("lhf-mira", "GET", "/v1/members")).body as { membershipId: string; absenceFrom: string | null; absenceTo: string | null }[];
    const board = (await call("lhf-mira", "GET", "/v1/org/people")).body as { membershipId: string; away: unknown }[];
    const team = (await call("lhf-mira", "GET", "/v1/team/overview")).body as { counts: { away: number }; people: { membershipId: string; away: boolean }[] };
    // As the directory reads a member's dates: either set, and today not outside a set one.
    const awayToday = (m: (typeof members)[number]) => (m.absenceFrom ?? m.absenceTo) !== null && (m.absenceFrom ?? today) <= today && today <= (m.absenceTo ?? today);
    const awayNow = members.filter(awayToday).map((m) => m.membershipId).sort();
    expect(awayNow).toHaveLength(1);
    expect(board.filter((row) => row.away).map((row) => row.membershipId).sort()).toEqual(awayNow);
    expect(team.people.filter((person) => person.away).map((person) => person.membershipId).sort()).toEqual(awayNow);
    expect(team.counts.away).toBe(1);
  });
});

describe("blueprints", () => {
  test("a proposal and an apply answer in the screens' shape; the apply switches modules on and keeps names set already", async () => {
    const proposal = BlueprintProposal.parse((await call("lhf-mira", "POST", "/v1/business/profile/propose", { description: "We build houses as a general contractor" })).body);
    expect(proposal).toMatchObject({ key: "construction", label: "Construction" });
    expect(proposal.confidence).toBeGreaterThan(0);

    await call("lhf-mira", "PUT", "/v1/business/terminology", { entries: [{ entityKey: "reference", singular: "Load", plural: "Loads" }] });
    const applied = BlueprintApplied.parse((await call("lhf-mira", "POST", "/v1/business/blueprints/construction/apply", {})).body);
    expect(applied.modulesEnabled).toEqual(["suppliers", "purchasing", "projects"]);
    expect(applied.terminologyConflicts).toEqual(["reference"]);
    expect((await navigation("lhf-mira")).modules.has("purchasing")).toBe(true);
  });

  test("a member may not apply one", async () => {
    expect((await call("lhf-priya", "POST", "/v1/business/blueprints/logistics/apply", {})).status).toBe(403);
  });
});
