import { PortalDomainCheck, PortalOverview, PortalPreview } from "@zarim/frontend/contract";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// The client portal's administration: logins keep only a hash of their password, shares carry
// the field policy into the preview, and custom domains verify against the portal's host name.

let harness: Harness;
let token = "";
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  token = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const call = (method: string, path: string, body?: unknown) => harness.api(path, { method, token, organization: org, ...(body === undefined ? {} : { body }) });
const books = () => harness.standin.state.books(org);
const overview = async () => PortalOverview.parse((await call("GET", "/v1/business/portal")).body);

describe("logins", () => {
  test("a first password of eight characters is taken, kept as a hash and never answered", async () => {
    const relationshipId = books().portal.relationships[0]?.id;
    const created = await call("POST", "/v1/business/portal/accounts", { relationshipId, email: "Ana@Client.example", displayName: "Ana", password: "  8 ch  " });
    expect(created.status).toBe(200);
    const stored = books().portal.accounts.find((a) => a.email === "ana@client.example");
    expect(stored?.passwordHash).not.toContain("8 ch");
    const answer = JSON.stringify((await call("GET", "/v1/business/portal")).body);
    expect(answer).not.toContain("passwordHash");
    expect(answer).not.toContain("8 ch");
    expect((await call("POST", "/v1/business/portal/accounts", { relationshipId, email: "bo@client.example", displayName: "Bo", password: "seven77" })).status).toBe(422);
  });
});

describe("the preview", () => {
  test("a reference shared without its status or dates comes without them; the policy stays out of the overview", async () => {
    const relationshipId = books().portal.relationships[0]?.id ?? "";
    books().portal.shares = [];
    const [open, hidden] = harness.standin.state.world.references.filter((r) => r.organizationId === org);
    if (!open || !hidden) throw new Error("the seed lacks two references");
    open.startsOn = "2026-04-01";
    hidden.startsOn = "2026-05-01";
    for (const [reference, policy] of [[open, { showStatus: true, showDates: true }], [hidden, { showStatus: false, showDates: false }]] as const) {
      const shared = await call("POST", "/v1/business/portal/shares", { relationshipId, targetKind: "REFERENCE", targetId: reference.id, fieldPolicy: policy });
      expect(shared.status).toBe(200);
    }
    const preview = PortalPreview.parse((await call("GET", `/v1/business/portal/relationships/${relationshipId}/preview`)).body);
    expect(preview.references).toEqual([
      { id: open.id, code: open.code, title: open.title, state: open.state, startsOn: "2026-04-01" },
      { id: hidden.id, code: hidden.code, title: hidden.title },
    ]);
    expect(JSON.stringify((await overview()).shares)).not.toContain("fieldPolicy");
  });
});

describe("custom domains", () => {
  test.each([
    ["a host that points at the portal", "clients.example.com", { status: "ACTIVE", checkedTarget: "lindqvist-hale.portal.zarim.invalid" }],
    ["a host that resolves to nothing", "nowhere.example.invalid", { status: "PENDING" }],
  ])("verifying %s", async (_what, hostname, expected) => {
    expect((await call("POST", "/v1/business/portal/domains", { hostname })).status).toBe(200);
    const domain = (await overview()).domains?.find((d) => d.hostname === hostname);
    const answer = await call("POST", `/v1/business/portal/domains/${domain?.id}/verify`, {});
    expect(PortalDomainCheck.parse(answer.body)).toEqual(expected);
    expect((await overview()).domains?.find((d) => d.hostname === hostname)?.status).toBe(expected.status);
  });
});
