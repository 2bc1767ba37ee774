import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { seededIds } from "./testing/seededIds.js";

// Writes change what the next read answers, stay inside the caller's organisation, and are
// refused in the envelope to members without the role or capability they need.

let harness: Harness;
let mira: string;
let priya: string;
let jonas: string;
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  mira = await harness.signIn("lhf-mira");
  priya = await harness.signIn("lhf-priya");
  jonas = await harness.signIn("lhf-jonas");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const as = (token: string) => (method: string, path: string, body?: unknown) => harness.api(path, { method, token, organization: org, ...(body === undefined ? {} : { body }) });
const id = (name: string, operation = "") => seededIds(harness.standin.state)(name, operation);

describe("a reload after a write sees it", () => {
  test.each([
    ["a department", "POST", "/v1/departments", { name: "Warehouse", description: null }, "/v1/departments", (body: unknown) => (body as { name: string }[]).some((d) => d.name === "Warehouse")],
    ["a chat message", "POST", "/v1/chat/threads/{chat}", { body: "On my way" }, "/v1/chat/threads/{chat}", (body: unknown) => (body as { body: string }[]).at(-1)?.body === "On my way"],
    ["a meeting", "POST", "/v1/calendar/events", { title: "Carrier call", startsAt: new Date(Date.now() + 86_400_000).toISOString() }, `/v1/calendar?from=${encodeURIComponent(new Date().toISOString())}&to=${encodeURIComponent(new Date(Date.now() + 3 * 86_400_000).toISOString())}`, (body: unknown) => (body as { title: string }[]).some((i) => i.title === "Carrier call")],
    ["a payment", "POST", "/v1/payments", { direction: "OUT", title: "Pallet repair", amountMinor: 4200, currency: "EUR" }, "/v1/payments?search=pallet%20repair", (body: unknown) => (body as unknown[]).length === 1],
    ["an AI policy change", "PATCH", "/v1/ai/policy", { draftingEnabled: false }, "/v1/ai/policy", (body: unknown) => (body as { draftingEnabled: boolean }).draftingEnabled === false],
    ["a business record", "POST", "/v1/management/records", { objectKey: "customer", title: "Fjord Seafood AS" }, "/v1/management/records?object=customer&search=fjord", (body: unknown) => (body as unknown[]).length === 1],
    ["a contact", "POST", "/v1/contacts", { displayName: "Ines Varga", company: null, roleTitle: null, phone: null, notes: null, emails: ["ines@varga.example"], hierarchyNodeId: null, shareWithCompany: false }, "/v1/contacts?search=ines", (body: unknown) => (body as { mine: boolean }[])[0]?.mine === true],
    ["terminology, also in the session", "PUT", "/v1/business/terminology", { entries: [{ entityKey: "customer", singular: "Shipper", plural: "Shippers" }] }, "/v1/session", (body: unknown) => (body as { activeWorkspace: { terminology: { singular: string }[] } }).activeWorkspace.terminology.some((t) => t.singular === "Shipper")],
  ] as const)("%s", async (_what, method, path, body, readPath, holds) => {
    const chat = harness.standin.state.books(org).chats[0]?.id ?? "";
    const write = await as(mira)(method, path.replace("{chat}", chat), body);
    expect(write.status, JSON.stringify(write.body)).toBeLessThan(300);
    const read = await as(mira)("GET", readPath.replace("{chat}", chat));
    expect(holds(read.body), JSON.stringify(read.body).slice(0, 400)).toBe(true);
  });

  test("a merge moves the mail and its undo moves it back", async () => {
    const [source, target] = harness.standin.state.world.references;
    const linked = () => harness.standin.state.world.messages.filter((m) => m.referenceId === source?.id).length;
    const before = linked();
    const merge = await as(mira)("POST", "/v1/references/merge", { sourceReferenceId: source?.id, targetReferenceId: target?.id });
    expect(linked()).toBe(0);
    await as(mira)("POST", `/v1/references/merges/${(merge.body as { mergeId: string }).mergeId}/undo`);
    expect(linked()).toBe(before);
    expect((await as(mira)("POST", `/v1/references/merges/${(merge.body as { mergeId: string }).mergeId}/undo`)).status).toBe(409);
  });

  test("a payment above the approval limit raised and sent by finance waits for the owner, and the decision moves it on", async () => {
    const created = await as(jonas)("POST", "/v1/payments", { direction: "OUT", title: "Ocean freight, week 14", amountMinor: 900_000, currency: "EUR", counterpartyName: "Baltic Reefer Line" });
    const paymentId = (created.body as { id: string }).id;
    await as(jonas)("POST", "/v1/payments/send", { paymentIds: [paymentId] });
    const counts = (await as(mira)("GET", "/v1/approvals/counts")).body as { mine: number };
    const approval = ((await as(mira)("GET", "/v1/approvals?mine=true")).body as { id: string; paymentId: string }[]).find((a) => a.paymentId === paymentId);
    expect(counts.mine).toBeGreaterThan(0);
    expect((await as(jonas)("POST", `/v1/approvals/${approval?.id}/decision`, { decision: "APPROVE", reason: null })).status).toBe(403);
    await as(mira)("POST", `/v1/approvals/${approval?.id}/decision`, { decision: "APPROVE", reason: null });
    expect(((await as(mira)("GET", `/v1/payments/${paymentId}`)).body as { status: string; actions: string[] })).toMatchObject({ status: "APPROVED", actions: expect.arrayContaining(["mark_paid"]) });
  });

  test("only a payment read from a document waits for confirmation; one typed by hand is its author's figure", async () => {
    const confirmation = async (paymentId: string) => {
      const payment = (await as(mira)("GET", `/v1/payments/${paymentId}`)).body as { confirmed: boolean; actions: string[] };
      return { confirmed: payment.confirmed, asked: payment.actions.includes("confirm") };
    };
    const typed = await as(mira)("POST", "/v1/payments", { direction: "OUT", title: "Pallet repair", amountMinor: 4200, currency: "EUR" });
    expect(await confirmation((typed.body as { id: string }).id)).toEqual({ confirmed: true, asked: false });
    const read = await as(mira)("POST", "/v1/finance/extract/confirm", { fileId: id("fileId"), direction: "IN", title: "Kessler invoice", amountMinor: 312_500, currency: "EUR" });
    expect(read.status, JSON.stringify(read.body)).toBe(200);
    expect(await confirmation((read.body as { id: string }).id)).toEqual({ confirmed: false, asked: true });
  });

  test("a payment run exports its bank file and leaves the candidates", async () => {
    const candidates = (await as(mira)("GET", "/v1/payments/batches/candidates?direction=OUT")).body as { items: { id: string }[] };
    const paymentIds = candidates.items.map((i) => i.id);
    expect(paymentIds.length).toBeGreaterThan(0);
    const run = (await as(mira)("POST", "/v1/payments/batches", { name: "Week 12", paymentIds, columns: ["payee", "amount"] })).body as { id: string; itemCount: number };
    expect(run.itemCount).toBe(paymentIds.length);
    const exported = await harness.fetch(`${harness.standin.origin}/functions/v1/api/v1/payments/batches/${run.id}/export`, { method: "POST", headers: { "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev", authorization: `Bearer ${mira}`, "x-pelu-organization": org } });
    expect((await exported.text()).split("\r\n")[0]).toBe("Payee,Amount");
    expect(((await as(mira)("GET", "/v1/payments/batches/candidates?direction=OUT")).body as { items: unknown[] }).items).toEqual([]);
  });
});

test("a revised file is served with its new bytes, and a revision whose bytes never came is refused", async () => {
  const fileId = id("fileId");
  const pdf = Buffer.from("%PDF-1.4 revised\n%%EOF\n");
  const revise = (await as(mira)("POST", `/v1/files/${fileId}/revise`, { sizeBytes: pdf.length })).body as { uploadUrl: string };
  expect((await as(mira)("POST", `/v1/files/${fileId}/revise/confirm`, { sizeBytes: pdf.length })).status).toBe(409);
  expect((await harness.fetch(revise.uploadUrl, { method: "PUT", headers: { "content-type": "application/pdf" }, body: pdf })).status).toBe(200);
  expect((await as(mira)("POST", `/v1/files/${fileId}/revise/confirm`, { sizeBytes: pdf.length })).status).toBe(204);
  const { url } = (await as(mira)("GET", `/v1/files/${fileId}/url`)).body as { url: string };
  expect(Buffer.from(await (await harness.fetch(url)).arrayBuffer())).toEqual(pdf);
});

describe("scoping", () => {
  test("a private contact is its author's alone", async () => {
    const created = await as(priya)("POST", "/v1/contacts", { displayName: "Private Person", company: null, roleTitle: null, phone: null, notes: null, emails: [], hierarchyNodeId: null, shareWithCompany: false });
    const contactId = (created.body as { id: string }).id;
    expect(((await as(mira)("GET", "/v1/contacts?search=private%20person")).body as unknown[]).length).toBe(0);
    expect((await as(mira)("PATCH", `/v1/contacts/${contactId}`, { displayName: "X", company: null, roleTitle: null, phone: null, notes: null, emails: [], hierarchyNodeId: null, shareWithCompany: false })).status).toBe(404);
  });

  test("another workspace's books are neither read nor written", async () => {
    const tomas = await harness.signIn("lhf-tomas");
    const payment = id("paymentId");
    const other = (method: string, path: string, body?: unknown) => harness.api(path, { method, token: tomas, organization: demoIds.otherOrganization, ...(body === undefined ? {} : { body }) });
    expect((await other("GET", `/v1/payments/${payment}`)).status).toBe(404);
    expect((await other("POST", `/v1/payments/${payment}/comments`, { body: "hello" })).status).toBe(404);
    expect((await other("GET", "/v1/payments")).body).toEqual([]);
  });
});

describe("role checks", () => {
  test.each([
    ["change a role", "PATCH", "/v1/members/{membershipId}", { role: "ADMIN" }],
    ["create a login", "POST", "/v1/members", { localName: "newbie", displayName: "New Person", role: "MEMBER", temporaryPassword: "temporary-pass" }],
    ["reset a password", "POST", "/v1/members/{membershipId}/password", { temporaryPassword: "temporary-pass" }],
    ["switch a module off", "PUT", "/v1/modules/finance", { enabled: false }],
    ["rename the workspace", "PUT", "/v1/settings/workspace", { name: "Mine now" }],
    ["connect a mailbox", "POST", "/v1/mailboxes", { address: "new@lindqvisthale.example", displayName: "New", kind: "SHARED", provider: "IMAP" }],
    ["grant mailbox access", "PUT", "/v1/mailboxes/permissions", { membershipId: "{membershipId}", mailboxId: demoIds.mailboxes.accounts, level: "FULL" }],
    ["approve a contact", "POST", "/v1/contacts/pending/{contactId}", { approve: true }],
    ["switch a rule on", "POST", "/v1/rules/{ruleId}/enabled", { enabled: true }],
    ["change the AI policy", "PATCH", "/v1/ai/policy", { draftingEnabled: false }],
    ["route payments", "PUT", "/v1/payments/routing/routes", { direction: "OUT", kind: null, departmentId: "{departmentId}" }],
    ["set business access", "PUT", "/v1/business/access", { departmentId: "{areaId}", moduleKey: "finance", level: "ADMIN" }],
    ["save a legal entity", "PUT", "/v1/structure/legal-entities", { name: "Shadow AB" }],
    ["create the portal", "POST", "/v1/business/portal", { name: "Portal", slug: "portal" }],
  ] as const)("a member cannot %s", async (_what, method, path, body) => {
    const fill = (text: string) => text.replace(/\{(\w+)\}/g, (_whole, name: string) => id(name, name === "contactId" ? "decideContact" : ""));
    const response = await as(priya)(method, fill(path), JSON.parse(fill(JSON.stringify(body))));
    expect(response).toMatchObject({ status: 403, body: { error: { code: "FORBIDDEN" } } });
  });

  test("a rule that is on is changed, switched off and removed only by whoever may switch one on", async () => {
    const rules = harness.standin.state.books(org).rules;
    const on = rules.find((r) => r.enabled);
    const off = rules.find((r) => !r.enabled);
    if (!on || !off) throw new Error("the demo has a rule on and a rule off");
    const saved = (rule: typeof on, changes: object) => ({ name: rule.name, mailboxId: rule.mailboxId, conditions: rule.conditions, mode: rule.mode, useAiMatching: rule.useAiMatching, enabled: rule.enabled, actions: rule.actions, ...changes });
    const writes = [
      ["PUT", `/v1/rules/${on.id}`, saved(on, { name: "Quietly rewritten" })],
      ["PUT", `/v1/rules/${on.id}`, saved(on, { enabled: false })],
      ["POST", `/v1/rules/${on.id}/enabled`, { enabled: false }],
      ["DELETE", `/v1/rules/${on.id}`, undefined],
    ] as const;
    for (const [method, path, body] of writes) expect((await as(priya)(method, path, body)).status, `${method} ${path}`).toBe(403);
    expect(rules.find((r) => r.id === on.id)).toMatchObject({ enabled: true, name: on.name });
    // A rule that is off stays the members' to propose and change.
    expect((await as(priya)("PUT", `/v1/rules/${off.id}`, saved(off, { name: "Proposed wording" }))).status).toBeLessThan(300);
    for (const [method, path, body] of writes) expect((await as(mira)(method, path, body)).status, `${method} ${path}`).toBeLessThan(300);
  });

  test("the Owner alone renames the workspace and hands out the Owner's own capabilities; the transfer never", async () => {
    const tomas = await harness.signIn("lhf-tomas");
    const tomasId = harness.standin.state.world.memberships.find((m) => m.userId === demoIds.users.tomas && m.organizationId === org)?.id;
    const grant = (capability: string) => ({ capability, effect: "GRANT", reason: "Owner grant from Owner controls" });
    const override = `/v1/business/people/${tomasId}/override`;
    expect((await as(tomas)("PUT", "/v1/settings/workspace", { name: "Mine now" })).status).toBe(403);
    expect((await as(tomas)("PUT", override, grant("members.create"))).status).toBe(403);
    expect((await as(mira)("PUT", override, grant("org.transfer"))).status).toBe(403);
    expect((await as(mira)("PUT", override, grant("members.create"))).status).toBe(200);
    expect((await as(mira)("PUT", override, { capability: "members.create", effect: null, reason: null })).status).toBe(200);
    expect((await as(mira)("PUT", "/v1/settings/workspace", { name: "Lindqvist & Hale" })).status).toBe(204);
  });

  test.each([
    [1_000_000, 204],
    [1_000_001, 422],
  ])("a logo of %i bytes answers %i", async (bytes, status) => {
    const png = Buffer.alloc(bytes);
    png.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    const response = await as(mira)("PUT", "/v1/branding/logo", { contentBase64: png.toString("base64"), mimeType: "image/png" });
    expect(response.status).toBe(status);
  });

  test("the owner is never demoted or removed here", async () => {
    const owner = harness.standin.state.world.memberships.find((m) => m.userId === demoIds.users.mira);
    const tomas = await harness.signIn("lhf-tomas");
    expect((await as(mira)("PATCH", `/v1/members/${owner?.id}`, { role: "MEMBER" })).status).toBe(409);
    expect((await as(tomas)("DELETE", `/v1/members/${owner?.id}`)).status).toBe(409);
  });
});

test("a reference proposed from a code gathers its unfiled mail and waits in the review queue", async () => {
  const world = harness.standin.state.world;
  const template = world.messages.find((m) => m.mailboxId === demoIds.mailboxes.ops);
  if (!template) throw new Error("no ops message");
  const ids = ["Quote 48213 for pallets", "Re: Quote 48213 for pallets"].map((subject) => {
    const message = { ...template, id: crypto.randomUUID(), subject, referenceId: null };
    world.messages.push(message);
    return message.id;
  });
  const proposed = await as(mira)("POST", "/v1/references/propose-from-code", { code: "48213" });
  expect(proposed.body).toMatchObject({ status: "proposed", title: "Quote 48213 for pallets", emails: 2, confidence: 0.9 });
  const queue = (await as(mira)("GET", "/v1/suggestions?limit=200")).body as { kind: string; payload: { emailIds?: string[] } }[];
  expect(queue.find((s) => s.kind === "REFERENCE")?.payload.emailIds?.sort()).toEqual([...ids].sort());
  const again = await as(mira)("POST", "/v1/references/propose-from-code", { code: "48213" });
  expect(again.body).toMatchObject({ status: "exists", title: "Quote 48213 for pallets" });
  expect((await as(mira)("POST", "/v1/references/propose-from-code", { code: "99999" })).body).toEqual({ status: "none" });
});
