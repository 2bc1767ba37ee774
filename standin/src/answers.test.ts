import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { readAddress, readCalls } from "./testing/readCalls.js";
import { seededIds } from "./testing/seededIds.js";

// Every read of the client's operation table names the contract's schema of its answer, and the
// stand-in answers each in that shape, for the owner and for a member (whose refusals of
// owner-only reads are left out).

let harness: Harness;
const tokens: Record<string, string> = {};
const org = demoIds.organization;
/** Identifiers of what a read reports on and that only a write brings about. */
const started: Record<string, string> = {};

beforeAll(async () => {
  harness = await startHarness();
  for (const name of ["lhf-mira", "lhf-priya"]) tokens[name] = await harness.signIn(name);
  const owner = { token: tokens["lhf-mira"] ?? "", organization: org, method: "POST" };
  const test = await harness.api("/v1/mailboxes/test", { ...owner, body: readCalls.find((c) => c.operation === "testMailbox")?.body?.(() => "") });
  started.testId = (test.body as { testId: string }).testId;
  const folder = await harness.api("/v1/folders", { ...owner, body: { mailboxId: demoIds.mailboxes.ops, path: "Answers check" } });
  started.operationId = (folder.body as { operationId: string }).operationId;
});
afterAll(() => harness.standin.close());

test.each(readCalls.map((call) => [call.operation, call] as const))("%s names the schema of its answer", (_name, call) => {
  expect(call.answer).toBeDefined();
});

const ownersOwn = new Set<string>(["askHistory"]);

describe.each([["the owner", "lhf-mira"], ["a member", "lhf-priya"]] as const)("for %s", (who, username) => {
  test.each(readCalls.map((call) => [`${call.operation}${call.query ? `?${call.query}` : ""}`, call] as const))("%s answers in the contract's shape", async (_name, call) => {
    const id = seededIds(harness.standin.state);
    const idOf = (name: string) => started[name] ?? id(name, call.operation);
    const response = await harness.api(readAddress(call, idOf), { method: call.method, token: tokens[username] ?? "", organization: org, body: call.body?.(idOf) });
    // A member is refused the owner's reads, and does not find the owner's own conversations.
    if (who === "a member" && (response.status === 403 || (response.status === 404 && ownersOwn.has(call.operation)))) return;
    expect(response.status, JSON.stringify(response.body)).toBe(200);
    const result = call.answer?.safeParse(response.body);
    expect(result?.success ? [] : (result?.error.issues.slice(0, 5) ?? "no schema"), call.operation).toEqual([]);
  });
});
