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

test("a company counts its visible contacts by id or name once each, its locations and the references of their mail, and its workspace lists them in order", async () => {
  const world = harness.standin.state.world;
  const books = world.books[org];
  const [sample] = world.messages;
  const references = world.references.filter((r) => r.organizationId === org).slice(0, 3);
  const membership = (userId: string) => world.memberships.find((m) => m.userId === userId && m.organizationId === org)?.id ?? null;
  if (!books || !sample || references.length < 3) throw new Error("the demo has no books, mail or references");
  const company = (id: string, name: string) => ({ id, name, roles: [], category: null, country: null, website: null, legalName: null, taxId: null, billingEmail: null, paymentTerms: null, currency: null, notes: null, preference: null, status: "ACTIVE" as const });
  const north = company(crypto.randomUUID(), "Norrhamn Freight");
  const baltic = company(crypto.randomUUID(), "Baltic Lines");
  books.companies.push(north, baltic);
  const contact = (name: string, companyName: string | null, companyId: string | null, emails: string[], owner = membership(demoIds.users.mira)): ContactRecord => {
    const record: ContactRecord = { id: crypto.randomUUID(), organizationId: org, displayName: name, company: companyName, emails, visibility: owner === membership(demoIds.users.mira) ? "COMPANY" : "PRIVATE", approval: "APPROVED" };
    books.contactDetails.set(record.id, { roleTitle: null, phone: null, notes: null, hierarchyNodeId: null, companyId, ownerMembershipId: owner });
    return record;
  };
  const byName = contact("Ada by name", "Norrhamn Freight", null, ["ada@norrhamn.example"]);
  const byId = contact("Bo by id", null, north.id, ["bo@norrhamn.example"]);
  const both = contact("Cy by both", "Norrhamn Freight", north.id, ["cy@norrhamn.example"]);
  const hidden = contact("Dee private to another", null, north.id, ["dee@norrhamn.example"], membership(demoIds.users.tomas));
  const other = contact("Eve at Baltic", "Baltic Lines", null, ["eve@baltic.example"]);
  world.contacts.push(byId, byName, both, hidden, other);
  const location = (companyId: string) => ({ id: crypto.randomUUID(), name: "Quay", kind: "WAREHOUSE" as const, companyId, city: null, country: null, addressLine1: null, latitude: null, longitude: null });
  books.directoryLocations.push(location(north.id), location(north.id), location(baltic.id));
  const mail = (fromAddress: string, toAddresses: string[], referenceId: string | null) => ({ ...sample, id: crypto.randomUUID(), fromAddress, toAddresses, referenceId });
  world.messages.push(
    mail("ada@norrhamn.example", ["ops@lindqvisthale.example"], references[2]?.id ?? null),
    mail("ops@lindqvisthale.example", ["bo@norrhamn.example", "ada@norrhamn.example"], references[0]?.id ?? null),
    mail("dee@norrhamn.example", [], references[1]?.id ?? null),
    mail("eve@baltic.example", [], null),
  );

  const get = async <T,>(path: string) => (await harness.api(path, { method: "GET", token: mira, organization: org })).body as T;
  const companies = await get<{ id: string; counts: unknown }[]>("/v1/directory/companies");
  expect([north, baltic].map((c) => companies.find((row) => row.id === c.id)?.counts)).toEqual([
    { contacts: 3, locations: 2, references: 2 },
    { contacts: 1, locations: 1, references: 0 },
  ]);
  const workspace = await get<{ contacts: { id: string }[]; references: { id: string }[] }>(`/v1/directory/companies/${north.id}/workspace`);
  expect(workspace.contacts.map((c) => c.id)).toEqual([byId.id, byName.id, both.id]);
  expect(workspace.references.map((r) => r.id)).toEqual([references[0]?.id, references[2]?.id]);
});
