import { ClientConfig, ConnectorSession, Invitation, MessageDetail, ReferenceDetail, ReferenceMatches, Thread } from "@zarim/frontend/contract";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { z, type ZodType } from "zod";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { readAddress, readCalls } from "./testing/readCalls.js";

// Every answer the stand-in serves, for every kind of member, parses with the front-end's own
// schemas of the wire contract.

let harness: Harness;
const tokens: Record<string, string> = {};

beforeAll(async () => {
  harness = await startHarness();
  for (const name of ["lhf-mira", "lhf-priya", "lhf-jonas", "lhf-elena", "lhf-tomas"]) tokens[name] = await harness.signIn(name);
});
afterAll(() => harness.standin.close());

function expectValid(schema: ZodType, value: unknown, what: string): void {
  const result = schema.safeParse(value);
  expect(result.success ? [] : result.error.issues.slice(0, 5), what).toEqual([]);
}

const members = [
  ["the owner", "lhf-mira", demoIds.organization, true],
  ["a member", "lhf-priya", demoIds.organization, false],
  ["a member who must change the password", "lhf-elena", demoIds.organization, false],
  ["the owner of the second workspace", "lhf-tomas", demoIds.otherOrganization, true],
] as const;

/** The reads that name no record: the same for every member of a workspace. */
const reads = readCalls.filter((call) => call.method === "GET" && !call.path.includes("{"));
/** Reads whose query names something only the demo workspace has (its "customer" records). */
const demoOnly = new Set<string>(["managementRecords"]);

test("the configuration", async () => {
  const { body } = await harness.api("/v1/config", { headers: { "x-pelu-client-version": null, "x-pelu-channel": null } });
  expectValid(ClientConfig, body, "config");
});

describe.each(members)("for %s", (_who, username, organization, owner) => {
  test.each(reads.map((call) => [`${call.operation}${call.query ? `?${call.query}` : ""}`, call] as const))("%s", async (_name, call) => {
    const response = await harness.api(readAddress(call, () => ""), { token: tokens[username] ?? "", organization });
    // Members are refused the owners' and administrators' reads.
    if ((!owner && response.status === 403) || (organization !== demoIds.organization && demoOnly.has(call.operation))) return;
    expect(response.status, JSON.stringify(response.body)).toBe(200);
    expectValid(call.answer ?? z.never(), response.body, call.operation);
  });

  test("connectorSession", async () => {
    const response = await harness.api("/v1/connector/session", { method: "POST", token: tokens[username] ?? "", organization, body: { device: "Linux desktop" } });
    expectValid(ConnectorSession, response.body, "connector session");
    expect(Date.parse((response.body as { expiresAt: string }).expiresAt)).toBeGreaterThan(Date.now() + 30 * 60_000);
  });
});

test("every message, thread, reference and invitation of the seed", async () => {
  const token = tokens["lhf-mira"] ?? "";
  const organization = demoIds.organization;
  const all: { id: string; threadId: string; sentAt: string }[] = [];
  for (let page: typeof all = []; all.length === 0 || page.length === 200; ) {
    const before = all.at(-1)?.sentAt;
    page = (await harness.api(`/v1/messages?limit=200${before ? `&before=${encodeURIComponent(before)}` : ""}`, { token, organization })).body as typeof all;
    all.push(...page);
  }
  expect(all.length).toBeGreaterThan(250);
  for (const message of all) expectValid(MessageDetail, (await harness.api(`/v1/messages/${message.id}`, { token, organization })).body, message.id);
  for (const threadId of new Set(all.map((m) => m.threadId))) expectValid(Thread, (await harness.api(`/v1/threads/${threadId}`, { token, organization })).body, threadId);
  for (const reference of harness.standin.state.world.references) {
    expectValid(ReferenceDetail, (await harness.api(`/v1/references/${reference.id}`, { token, organization })).body, reference.id);
  }
  const invitation = harness.standin.state.world.invitations[0];
  expectValid(Invitation, (await harness.api(`/v1/calendar/invites/by-email/${invitation?.emailId}`, { token, organization })).body, "invitation");
}, 30_000);

test("reference matches, for messages that name a reference's code and one that may not", async () => {
  const token = tokens["lhf-mira"] ?? "";
  const { messages, references } = harness.standin.state.world;
  const codes = references.flatMap((r) => r.externalIds.map((e) => e.value.toLowerCase()));
  const naming = messages.filter((m) => codes.some((code) => m.subject.toLowerCase().includes(code))).slice(0, 10);
  expect(naming.length).toBeGreaterThan(0);
  for (const message of [...naming, messages[0]]) {
    const { body } = await harness.api(`/v1/messages/${message?.id}/reference-matches`, { token, organization: demoIds.organization });
    expectValid(ReferenceMatches, body, `matches of ${message?.id}`);
  }
});
