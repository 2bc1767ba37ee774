import { afterAll, beforeAll, expect, test } from "vitest";
import type { ContactRecord } from "./state/records.js";
import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

let harness: Harness;
let mira: string;
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  mira = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());

test("duplicate contacts pair by a shared name or address, in the list's order, each pair once with every reason", async () => {
  const contact = (id: string, displayName: string, emails: string[]): ContactRecord => ({ id, organizationId: org, displayName, company: null, emails, visibility: "COMPANY", approval: "APPROVED" });
  const world = harness.standin.state.world;
  world.contacts = [
    ...world.contacts.filter((c) => c.organizationId !== org),
    contact("a", "Ines Varga", ["ines@varga.example"]),
    contact("b", "Dock Office", ["desk@port.example"]),
    contact("c", "ines varga", ["desk@port.example", "ines@varga.example"]),
    contact("d", "Someone Else", ["else@port.example"]),
  ];
  const answer = await harness.api("/v1/directory/contacts/duplicates", { method: "GET", token: mira, organization: org });
  const pairs = (answer.body as { a: { id: string }; b: { id: string }; reasons: string[] }[]).map((pair) => [pair.a.id, pair.b.id, pair.reasons]);
  expect(pairs).toEqual([
    ["a", "c", ["same name", "same address"]],
    ["b", "c", ["same address"]],
  ]);
});
