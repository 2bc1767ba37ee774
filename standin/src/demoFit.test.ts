import { AuditTrail, BusinessNavigation, BusinessReports, PaymentDetail } from "@zarim/frontend/contract";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// The demo's data as a person reads it on screen: no machine codes where words belong, no claim
// the service does not keep, and changes made by the people who may make them on fitting things.

let harness: Harness;
let token = "";
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  token = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());

const get = async (path: string) => (await harness.api(path, { token, organization: org })).body;
const books = () => harness.standin.state.books(org);

test("the payments-by-status report labels its rows in words", async () => {
  const { reports } = BusinessReports.parse(await get("/v1/business/reports"));
  const labels = reports.find((report) => report.key === "payments_by_status")?.rows.map((row) => row.label) ?? [];
  expect(labels).toEqual(expect.arrayContaining(["Waiting for approval", "Needs information"]));
  expect(labels.filter((label) => /_|^[A-Z]+$/.test(label))).toEqual([]);
});

test("access, routing and the structure name the same departments", () => {
  const names = (list: readonly { name: string; archived: boolean }[]) => list.filter((item) => !item.archived).map((item) => item.name).sort();
  const departments = names(books().departments);
  expect(names(books().areas)).toEqual(departments);
  expect(names(books().units.filter((unit) => unit.parentId === null))).toEqual(departments);
});

test("the navigation names its pages as the screens do: Organization, and Companies for every company", async () => {
  const navigation = BusinessNavigation.parse(await get("/v1/business/navigation"));
  const words = navigation.sections.flatMap((section) => [section.label, ...section.entries.map((entry) => entry.label)]);
  expect(words.filter((word) => /Organisation/.test(word))).toEqual([]);
  expect(words).toContain("Organization");
  expect(navigation.sections.flatMap((section) => section.entries).find((entry) => entry.key === "crm.customers")?.label).toBe("Companies");
});

test("a payment whose contract check failed carries that check and the figures of its banner", async () => {
  const mismatched = books().payments.filter((payment) => payment.checkOutcome === "MISMATCH");
  expect(mismatched.length).toBeGreaterThan(0);
  for (const { id } of mismatched) {
    const payment = PaymentDetail.parse(await get(`/v1/payments/${id}`));
    expect(payment.checks.map((check) => check.outcome)).toContain("MISMATCH");
    expect(payment.expectedAmountMinor).not.toBeNull();
    expect(payment.differenceMinor).toBe(payment.amountMinor - (payment.expectedAmountMinor ?? 0));
  }
});

test("no demo account says it has a second factor, since sign-in never asks for one", async () => {
  const session = (await get("/v1/session")) as { user: { hasMfa: boolean } };
  expect(session.user.hasMfa).toBe(false);
  expect(harness.standin.state.world.users.filter((user) => user.hasMfa).map((user) => user.username)).toEqual([]);
});

describe("the audit trail", () => {
  const targets: Record<string, string | null> = {
    "payments.payment.approved": "payment",
    "payments.payment.marked_paid": "payment",
    "payments.payment.overdue": "payment",
    "payments.route.changed": "route",
    "business.access.changed": "department",
    "business.override.changed": "membership",
    "business.module_enabled": "module",
    "business.blueprint.applied": "blueprint",
    "mailboxes.mailbox.connected": "mailbox",
    "contacts.contact.merged": "contact",
    "contacts.contact.merge_suggested": "contact",
    "templates.template_saved.new_version": "template",
    "login.signed_in": null,
  };

  test("every action has a group and words after it, so the trail shows a label and not its code", async () => {
    const { events } = AuditTrail.parse(await get("/v1/business/audit?limit=200"));
    expect(events.filter((event) => !/^[a-z]+\.[a-z_.]+$/.test(event.action)).map((event) => event.action)).toEqual([]);
  });

  test("each change is on the kind of thing it changes, and that thing is the company's own", async () => {
    const { events } = AuditTrail.parse(await get("/v1/business/audit?limit=200"));
    const { world } = harness.standin.state;
    const known: Record<string, Set<string>> = {
      payment: new Set(books().payments.map((p) => p.id)),
      mailbox: new Set(world.mailboxes.filter((mb) => mb.organizationId === org).map((mb) => mb.id)),
      contact: new Set(world.contacts.filter((c) => c.organizationId === org).map((c) => c.id)),
      membership: new Set(world.memberships.filter((m) => m.organizationId === org).map((m) => m.id)),
    };
    for (const event of events) {
      expect(Object.hasOwn(targets, event.action), event.action).toBe(true);
      expect(event.targetType, event.action).toBe(targets[event.action]);
      const ids = event.targetType ? known[event.targetType] : undefined;
      if (ids) expect(ids.has(event.targetId ?? ""), `${event.action} on ${event.targetId}`).toBe(true);
    }
  });

  test("people act only within their role; the owner's approvals are the owner's or an admin's on the owner's behalf", async () => {
    const { events } = AuditTrail.parse(await get("/v1/business/audit?limit=200"));
    const { world } = harness.standin.state;
    const nameOf = (key: keyof typeof demoIds.users) => world.users.find((u) => u.id === demoIds.users[key])?.displayName ?? "";
    const people = world.memberships.filter((m) => m.organizationId === org).map((m) => world.users.find((u) => u.id === m.userId)?.displayName);
    const admins = [nameOf("mira"), nameOf("tomas")];
    const byUsers = events.filter((event) => event.actorKind === "USER");
    for (const event of byUsers) {
      if (event.action === "payments.payment.approved") expect([nameOf("mira"), `${nameOf("tomas")}, on behalf of ${nameOf("mira")}`]).toContain(event.actor);
      else if (/^(business|mailboxes)\.|\.route\./.test(event.action)) expect(admins, event.action).toContain(event.actor);
      else expect(people, event.action).toContain(event.actor);
    }
    expect(events.some((event) => event.actorKind === "SYSTEM")).toBe(true);
  });
});

test("the seeded to-dos fall due on the hour at several times of day, not at the minute the stand-in started", () => {
  const due = harness.standin.state.world.todos.flatMap((todo) => (todo.dueAt === null ? [] : [new Date(todo.dueAt)]));
  expect(due.length).toBeGreaterThan(5);
  expect(due.filter((at) => at.getUTCMinutes() !== 0 || at.getUTCSeconds() !== 0)).toEqual([]);
  expect(new Set(due.map((at) => at.getUTCHours())).size).toBeGreaterThan(1);
});

test("the template resolver gives what the records know, never a box's printed wording as filled in", async () => {
  const template = books().templates[0];
  const reference = harness.standin.state.world.references.find((r) => r.organizationId === org);
  const [box] = template?.fields ?? [];
  if (!template || !reference || !box) throw new Error("the seed has no template with boxes, or no reference");
  const sourced = template.fields.find((field) => field.source === "reference");
  template.fields.push({ ...box, source: undefined, key: "care_note", label: "Care note", defaultValue: "Keep dry" });
  if (sourced) sourced.defaultValue = "Reference to come";
  try {
    const { values } = (await get(`/v1/templates/${template.id}/resolve?referenceId=${reference.id}`)) as { values: Record<string, string> };
    expect(values).not.toHaveProperty("care_note");
    expect(values[sourced?.key ?? ""]).toBe(reference.code ?? reference.title);
  } finally {
    template.fields.pop();
    if (sourced) delete sourced.defaultValue;
  }
});

test("a six-pallet groupage is quoted at a groupage price", () => {
  const quotes = harness.standin.state.world.messages.filter((m) => m.isOutbound && /^Re: Quote needed: groupage/.test(m.subject));
  expect(quotes.length).toBeGreaterThan(0);
  for (const quote of quotes) {
    const euros = Number(/EUR ([\d,]+)/.exec(quote.bodyText ?? "")?.[1]?.replaceAll(",", ""));
    expect(euros, quote.bodyText ?? "").toBeGreaterThanOrEqual(900);
    expect(euros, quote.bodyText ?? "").toBeLessThanOrEqual(2_400);
  }
});

test("a message is proposed for work that holds mail from the sender's own company", () => {
  const { world } = harness.standin.state;
  const companyOf = (address: string | null) => address?.split("@")[1];
  const links = world.suggestions.filter((s) => s.kind === "REFERENCE_LINK");
  expect(links.length).toBeGreaterThan(0);
  for (const link of links) {
    const message = world.messages.find((m) => m.id === link.sourceEmailId);
    const companies = world.messages.filter((m) => m.referenceId === link.referenceId && !m.isOutbound).map((m) => companyOf(m.fromAddress));
    expect(companies, message?.subject).toContain(companyOf(message?.fromAddress ?? null));
  }
});
