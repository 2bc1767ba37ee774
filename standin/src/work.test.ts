import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import type { SuggestionRecord } from "./state/records.js";
import { startHarness, type Harness } from "./testing/harness.js";

// Work as the service answers it: the lists' defaults, merges and their undo, accepted
// suggestions carried out, the team's handovers, the calendar's days and the reference's facts.

let harness: Harness;
let mira: string;
let priya: string;
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  [mira, priya] = await Promise.all([harness.signIn("lhf-mira"), harness.signIn("lhf-priya")]);
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const world = () => harness.standin.state.world;
const as = (token: string) => async <T>(path: string, method = "GET", body?: unknown) => {
  const answer = await harness.api(path, { method, token, organization: org, body });
  if (answer.status >= 300) throw new Error(`${method} ${path} answered ${answer.status}: ${JSON.stringify(answer.body)}`);
  return answer.body as T;
};
type Ref = { id: string; title: string; state: string; waiting: boolean };

describe("the reference lists", () => {
  test("the default list is the work under way; archived ones have their own list; merged-away ones are in neither", async () => {
    const all = world().references.filter((r) => r.organizationId === org);
    const merged = harness.standin.state.books(org).referenceMerges.find((m) => !m.undone);
    const archived = all.find((r) => r.state === "ACTIVE" && r.id !== merged?.targetReferenceId);
    if (!merged || !archived) throw new Error("the seed has no merge or no active reference");
    archived.state = "ARCHIVED";
    const working = await as(mira)<Ref[]>("/v1/references");
    const archivedList = await as(mira)<Ref[]>("/v1/references?state=ARCHIVED");
    expect(working.map((r) => r.state)).not.toContain("ARCHIVED");
    expect(archivedList.map((r) => r.id)).toEqual([archived.id]);
    expect([...working, ...archivedList].map((r) => r.id)).not.toContain(merged.sourceReferenceId);
    expect(new Set([...working, ...archivedList].map((r) => r.id)).size).toBe(all.length - 1);
  });

  test("a reference made in the client is created by the member who made it, owner or not", async () => {
    const { referenceId } = await as(mira)<{ referenceId: string }>("/v1/references", "POST", { title: "Lisbon groupage", primaryMailboxId: null, externalIds: [], emailIds: [] });
    const activity = await as(mira)<{ action: string; actorName: string | null }[]>(`/v1/references/${referenceId}/activity`);
    expect(activity.find((entry) => entry.action === "reference.created")?.actorName).toBe("Mira Lindqvist");
  });

  test("waiting=true keeps the waiting ones; waiting=false filters nothing", async () => {
    const working = await as(mira)<Ref[]>("/v1/references");
    expect(working.some((r) => r.waiting) && working.some((r) => !r.waiting)).toBe(true);
    expect(await as(mira)<Ref[]>("/v1/references?waiting=false")).toEqual(working);
    expect(await as(mira)<Ref[]>("/v1/references?waiting=true")).toEqual(working.filter((r) => r.waiting));
  });

  test("undoing a merge gives the source back its mail, codes and the state it had", async () => {
    const [source, target] = world().references.filter((r) => r.organizationId === org && r.state === "ACTIVE" && world().messages.some((m) => m.referenceId === r.id));
    if (!source || !target) throw new Error("two active references with mail are needed");
    source.state = "CLOSED";
    const mail = world().messages.filter((m) => m.referenceId === source.id).map((m) => m.id);
    const codes = source.externalIds.map((e) => e.value);
    const { mergeId } = await as(mira)<{ mergeId: string }>("/v1/references/merge", "POST", { sourceReferenceId: source.id, targetReferenceId: target.id });
    expect((await as(mira)<Ref[]>("/v1/references?state=CLOSED")).map((r) => r.id)).not.toContain(source.id);
    await as(mira)(`/v1/references/merges/${mergeId}/undo`, "POST");
    const back = await as(mira)<{ state: string; externalIds: { value: string }[] }>(`/v1/references/${source.id}`);
    expect([back.state, back.externalIds.map((e) => e.value)]).toEqual(["CLOSED", codes]);
    expect(world().messages.filter((m) => m.referenceId === source.id).map((m) => m.id)).toEqual(mail);
  });
});

describe("to-dos", () => {
  test.each([
    ["without includeDone, only open ones", "", ["TODO", "IN_PROGRESS", "WAITING"]],
    ["with includeDone, done and cancelled too", "?includeDone=true", ["TODO", "IN_PROGRESS", "WAITING", "DONE", "CANCELLED"]],
    ["with a closed status asked for, that status", "?status=DONE", ["DONE"]],
  ])("%s", async (_case, query, states) => {
    const done = world().todos.find((t) => t.status === "TODO");
    if (done) done.status = "CANCELLED";
    const todos = await as(mira)<{ status: string }[]>(`/v1/todos${query}`);
    expect(new Set(todos.map((t) => t.status))).toEqual(new Set(states));
  });
});

describe("accepting a suggestion does what it says", () => {
  const accept = (suggestion: SuggestionRecord, edits: unknown = null) =>
    as(mira)<{ referenceId?: string }>(`/v1/suggestions/${suggestion.id}/decide`, "POST", { decision: "ACCEPT", reason: null, latencyMs: null, edits });
  const seeded = (kind: string) => {
    const suggestion = world().suggestions.find((s) => s.kind === kind && s.state === "PROPOSED");
    if (!suggestion) throw new Error(`no ${kind} suggestion in the seed`);
    return suggestion;
  };

  test('"Yes, done" closes the to-do', async () => {
    const suggestion = seeded("TODO_COMPLETION");
    await accept(suggestion);
    expect(world().todos.find((t) => t.id === suggestion.todoId)).toMatchObject({ status: "DONE", completedAt: expect.any(String) });
  });

  test("a link files the message's thread under the reference", async () => {
    const suggestion = seeded("REFERENCE_LINK");
    const source = world().messages.find((m) => m.id === suggestion.sourceEmailId);
    if (source) source.referenceId = null;
    expect(await accept(suggestion)).toEqual({ referenceId: suggestion.referenceId });
    expect(world().messages.find((m) => m.id === suggestion.sourceEmailId)?.referenceId).toBe(suggestion.referenceId);
  });

  test("a tag proposal names its tags in a list, and accepting puts them on the message once", async () => {
    const suggestion = seeded("TAG");
    expect(suggestion.payload).toEqual({ tags: ["Urgent"] });
    await accept(suggestion);
    await accept(suggestion);
    expect(world().messages.find((m) => m.id === suggestion.sourceEmailId)?.tags.map((t) => t.name)).toEqual(["Urgent"]);
  });

  test("a proposed to-do becomes the accepting member's, with the person's edits", async () => {
    const suggestion = seeded("TODO");
    await accept(suggestion, { title: "Call Karin back" });
    const todo = world().todos.find((t) => t.id === suggestion.todoId);
    expect(todo).toMatchObject({ title: "Call Karin back", status: "TODO", sourceEmailId: suggestion.sourceEmailId, createdByKind: "PLATFORM" });
    expect(todo?.assigneeMembershipId).toBe(harness.standin.state.membership(demoIds.users.mira, org)?.id);
  });

  test("a new reference is made with the mail the person kept", async () => {
    const [first, second] = world().messages.filter((m) => m.mailboxId === demoIds.mailboxes.ops && m.referenceId === null);
    if (!first || !second) throw new Error("two unfiled ops messages are needed");
    const suggestion: SuggestionRecord = {
      id: crypto.randomUUID(), organizationId: org, kind: "REFERENCE", state: "PROPOSED", payload: { title: "Pallets for Hollis", emailIds: [first.id, second.id], externalIds: [{ label: "ref", value: "HOL-77" }] },
      confidence: 0.8, evidence: [], sourceEmailId: first.id, mailboxId: first.mailboxId, referenceId: null, todoId: null, snoozeUntil: null, createdAt: new Date().toISOString(),
    };
    world().suggestions.push(suggestion);
    const { referenceId } = await accept(suggestion, { emailIds: [first.id] });
    const reference = await as(mira)<{ title: string; state: string; code: string; messageCount: number }>(`/v1/references/${referenceId}`);
    expect(reference).toMatchObject({ title: "Pallets for Hollis", state: "ACTIVE", code: "HOL-77", messageCount: 1 });
  });
});

describe("the team and the calendar", () => {
  test("the team overview lists only the handovers the member is part of", async () => {
    const handovers = async (token: string) => (await as(token)<{ handovers: unknown[] }>("/v1/team/overview")).handovers.length;
    expect([await handovers(priya), await handovers(mira)]).toEqual([1, 0]);
  });

  // The calendar asks from local midnights: UTC, Los Angeles in summer, Stockholm in summer.
  test.each([
    ["UTC", 0],
    ["west of UTC", -7],
    ["east of UTC", 2],
  ])("all-day items fall on their calendar day for a calendar %s", async (_case, offsetHours) => {
    const localMidnight = (date: string) => new Date(Date.parse(`${date}T00:00:00.000Z`) - offsetHours * 3_600_000).toISOString();
    const start = new Date(Date.now() - 40 * 86_400_000).toISOString().slice(0, 10);
    const end = new Date(Date.now() + 40 * 86_400_000).toISOString().slice(0, 10);
    const items = await as(mira)<{ source: string; startsAt: string; allDay: boolean; targetId: string }[]>(`/v1/calendar?from=${localMidnight(start)}&to=${localMidnight(end)}&scope=all`);
    const payments = harness.standin.state.books(org).payments.filter((p) => p.dueDate);
    const localDate = (moment: string) => new Date(Date.parse(moment) + offsetHours * 3_600_000).toISOString().slice(0, 10);
    const shown = items.filter((i) => i.source === "payment");
    expect(shown.length).toBeGreaterThan(0);
    for (const item of shown) expect([item.allDay, localDate(item.startsAt)]).toEqual([true, payments.find((p) => p.id === item.targetId)?.dueDate]);
    expect(new Set(items.map((i) => i.source))).toEqual(new Set(["event", "invite", "todo", "request", "payment", "document", "record", "reference", "absence"]));
  });
});

describe("the seed", () => {
  test("a reference carries every fact its detail shows", async () => {
    const withMoney = harness.standin.state.books(org).payments.find((p) => p.referenceId && p.status === "AWAITING_APPROVAL");
    const detail = await as(mira)<Record<string, unknown>>(`/v1/references/${withMoney?.referenceId}`);
    expect(detail).toMatchObject({
      primaryCompanyName: expect.any(String), financePendingMinor: withMoney?.amountMinor, financeCurrency: "EUR", lastExternalAt: expect.any(String),
      pendingApprovalCount: 1, health: { level: expect.any(String), reasons: expect.arrayContaining([expect.objectContaining({ key: "decision_pending" })]) },
    });
    const asked = await as(mira)<{ openRequestCount: number }>(`/v1/references/${world().references[0]?.id}`);
    expect(asked.openRequestCount).toBeGreaterThan(0);
    const [remembered] = harness.standin.state.books(org).referenceMemories.keys();
    const withPoints = await as(mira)<{ memory: { structured: { outstanding?: string[] } } | null }>(`/v1/references/${remembered}`);
    expect(withPoints.memory?.structured.outstanding?.length).toBeGreaterThan(0);
  });

  test("a member's notifications are distinct", async () => {
    const inbox = await as(mira)<{ notifications?: { title: string; body: string }[] } | { title: string; body: string }[]>("/v1/notifications");
    const rows = Array.isArray(inbox) ? inbox : (inbox.notifications ?? []);
    expect(rows.length).toBeGreaterThan(2);
    expect(new Set(rows.map((n) => `${n.title}|${n.body}`)).size).toBe(rows.length);
  });
});
