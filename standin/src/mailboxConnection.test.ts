import * as C from "@zarim/frontend/contract";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { z } from "zod";

import { connectorAnswersMs, untakenTestExpiresMs } from "./api/connections.js";
import type { MailConnector } from "./state/books.js";
import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// Connecting a mailbox: a provider sign-in through the stand-in's consent page, and server tests
// that the mail connector answers late, never, or that nobody takes.

let harness: Harness;
let mira: string;
let tomas: string;
const clock = { now: Date.now() };
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness({ clock: () => clock.now });
  mira = await harness.signIn("lhf-mira");
  tomas = await harness.signIn("lhf-tomas");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const as = (token: string) => (method: string, path: string, body?: unknown) => harness.api(path, { method, token, organization: org, ...(body === undefined ? {} : { body }) });
const status = async (token: string, state: string) => C.OauthProgress.parse((await as(token)("GET", `/v1/mailboxes/oauth/status?state=${encodeURIComponent(state)}`)).body);
const settings = { imapHost: "imap.fjord.example", imapPort: 993, imapSecure: true, smtpHost: "smtp.fjord.example", smtpPort: 465, smtpSecure: true, username: "desk@fjord.example", password: "hunter2-secret" };

describe("provider sign-in", () => {
  async function begin(token = mira) {
    harness.standin.controls.configureOauth("GMAIL", { configured: true });
    const started = await as(token)("POST", "/v1/mailboxes/oauth/start", { provider: "GMAIL" });
    expect(started.status, JSON.stringify(started.body)).toBe(200);
    return C.OauthStarted.parse(started.body);
  }

  test("is refused while not set up, and the providers say why", async () => {
    const providers = z.array(C.OauthProviderStatus).parse((await as(mira)("GET", "/v1/mailboxes/oauth/providers")).body);
    expect(providers.map((p) => [p.provider, p.configured, Boolean(p.reason)])).toEqual([["GMAIL", false, true], ["MICROSOFT", false, true]]);
    expect((await as(mira)("POST", "/v1/mailboxes/oauth/start", { provider: "GMAIL" })).status).toBe(409);
  });

  test("waits until the consent page is opened, then reports the connected mailbox", async () => {
    const { state, url } = await begin();
    expect(await status(mira, state)).toMatchObject({ done: false, error: null });
    const page = await harness.fetch(url);
    expect([page.status, await page.text()]).toEqual([200, expect.stringContaining("Signed in")]);
    const done = await status(mira, state);
    expect(done).toMatchObject({ done: true, error: null, address: "lhf-mira@gmail.example" });
    const mailboxes = z.array(C.Mailbox).parse((await as(mira)("GET", "/v1/mailboxes")).body);
    expect(mailboxes.find((mb) => mb.id === done.mailboxId)).toMatchObject({ provider: "GMAIL", level: "MANAGE" });
    expect((await harness.fetch(url)).status).toBe(404);
  });

  test("refused consent ends the sign-in with the server's sentence", async () => {
    const { state, url } = await begin();
    await harness.fetch(`${url}&error=access_denied`);
    expect(await status(mira, state)).toMatchObject({ done: true, error: "The sign-in was cancelled at the provider", mailboxId: null });
  });

  test("a second sign-in of a connected address fails with the server's sentence", async () => {
    const first = await begin();
    await harness.fetch(first.url);
    const second = await begin();
    await harness.fetch(second.url);
    expect(await status(mira, second.state)).toMatchObject({ done: true, error: "That mailbox is already connected", mailboxId: null });
  });

  test("another member cannot follow someone else's sign-in", async () => {
    const { state } = await begin();
    expect(await status(tomas, state)).toMatchObject({ done: true, error: "That sign-in is unknown or has expired" });
  });
});

describe("reconnecting a provider mailbox by signing in again", () => {
  const world = () => harness.standin.state.world;
  const mailbox = (id: string) => world().mailboxes.find((mb) => mb.id === id);

  test.each([
    { provider: "GMAIL", mailboxId: demoIds.mailboxes.personal },
    { provider: "MICROSOFT", mailboxId: demoIds.mailboxes.accounts },
  ] as const)("a $provider mailbox syncs again as itself, though new sign-ins are not set up", async ({ provider, mailboxId }) => {
    const before = mailbox(mailboxId);
    if (!before) throw new Error("no such mailbox");
    before.state = "REAUTH_REQUIRED";
    const count = world().mailboxes.length;
    const started = await as(mira)("POST", "/v1/mailboxes/oauth/start", { provider, mailboxId });
    expect(started.status, JSON.stringify(started.body)).toBe(200);
    const { state, url } = C.OauthStarted.parse(started.body);
    await harness.fetch(url);
    expect(await status(mira, state)).toMatchObject({ done: true, error: null, address: before.address, mailboxId });
    expect([mailbox(mailboxId)?.state, world().mailboxes.length]).toEqual(["ACTIVE", count]);
  });

  test.each([
    { what: "through another provider", token: () => mira, body: { provider: "MICROSOFT", mailboxId: demoIds.mailboxes.personal }, code: 422 },
    { what: "by a member who may not connect mailboxes", token: () => tomas, body: { provider: "GMAIL", mailboxId: demoIds.mailboxes.personal }, code: 403 },
  ])("is refused $what", async ({ token, body, code }) => {
    expect((await as(token())("POST", "/v1/mailboxes/oauth/start", body)).status).toBe(code);
  });
});

describe("server tests", () => {
  async function start(mode: MailConnector, hosts: Partial<typeof settings> = {}) {
    harness.standin.controls.setMailConnector(mode);
    const started = await as(mira)("POST", "/v1/mailboxes/test", { ...settings, ...hosts });
    return C.MailboxTestStarted.parse(started.body).testId;
  }
  const progress = async (testId: string, afterMs: number) => {
    const began = clock.now;
    clock.now += afterMs;
    const answer = C.MailboxTestProgress.parse((await as(mira)("GET", `/v1/mailboxes/test/${testId}`)).body);
    clock.now = began;
    return answer;
  };

  test.each([
    ["a connector that answers", "answers", [[connectorAnswersMs - 1, "PENDING"], [connectorAnswersMs, "DONE"]]],
    ["a connector that took the test and stalls", "stalls", [[10 * untakenTestExpiresMs, "PENDING"]]],
    ["no connector", "absent", [[untakenTestExpiresMs - 1, "PENDING"], [untakenTestExpiresMs, "EXPIRED"]]],
  ] as const)("%s", async (_what, mode, steps) => {
    const testId = await start(mode);
    for (const [afterMs, state] of steps) expect((await progress(testId, afterMs)).state).toBe(state);
  });

  test("the result reports each side; an unknown host fails", async () => {
    const testId = await start("answers", { smtpHost: "smtp.nowhere.invalid" });
    expect((await progress(testId, connectorAnswersMs)).result).toEqual({ imap: { ok: true }, smtp: { ok: false, error: "The server smtp.nowhere.invalid could not be found" } });
  });

  test("neither a test nor a connection keeps the passwords", async () => {
    await start("answers");
    const connected = await as(mira)("POST", "/v1/mailboxes", { address: "desk@fjord.example", displayName: "Desk", kind: "SHARED", provider: "IMAP", imap: { ...settings, smtpUsername: "relay", smtpPassword: "relay-secret" } });
    expect(connected.status).toBe(200);
    const kept = JSON.stringify(harness.standin.state.books(org), (_key, value: unknown) => (value instanceof Map ? [...value.entries()] : value));
    expect(kept).toContain("imap.fjord.example");
    expect([kept.includes("hunter2-secret"), kept.includes("relay-secret")]).toEqual([false, false]);
  });
});
