import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

let harness: Harness;
let mira: string;
let priya: string;
let tomas: string;
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  mira = await harness.signIn("lhf-mira");
  priya = await harness.signIn("lhf-priya");
  tomas = await harness.signIn("lhf-tomas");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

describe("the contract's headers", () => {
  test.each([
    ["no client version", { headers: { "x-pelu-client-version": null } }, 400, "CLIENT_VERSION_REQUIRED"],
    ["an unknown channel", { headers: { "x-pelu-channel": "nightly" } }, 400, "CLIENT_CHANNEL_INVALID"],
    ["no authorization", { token: null }, 401, "UNAUTHENTICATED"],
    ["a forged token", { token: "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ4In0.c2lnbmF0dXJl" }, 401, "UNAUTHENTICATED"],
    ["the public key as a bearer", { token: "anon" }, 401, "UNAUTHENTICATED"],
    ["no organisation", { organization: null }, 400, "ORGANIZATION_REQUIRED"],
    ["an organisation that is no UUID", { organization: "lhf" }, 403, "NOT_A_MEMBER"],
    ["another organisation", { organization: demoIds.otherOrganization }, 403, "NOT_A_MEMBER"],
  ] as const)("a scoped read with %s is refused in the envelope", async (_case, init, status, code) => {
    const token = "token" in init ? (init.token === "anon" ? harness.standin.auth.anonKey : init.token) : priya;
    const response = await harness.api("/v1/mailboxes", { organization: org, ...init, token });
    expect(response).toEqual({ status, body: { error: { code, message: expect.any(String) } } });
  });

  test("the configuration needs no headers at all", async () => {
    const response = await harness.fetch(`${harness.standin.origin}/functions/v1/api/v1/config`);
    expect(response.status).toBe(200);
    expect(await response.json()).toMatchObject({ supabaseUrl: harness.standin.origin, supabaseAnonKey: harness.standin.auth.anonKey });
  });

  test("an unknown operation answers 404 in the envelope", async () => {
    expect(await harness.api("/v1/no/such/thing", { token: mira, organization: org })).toMatchObject({ status: 404, body: { error: { code: "NOT_FOUND" } } });
  });

  test.each([
    ["an operation that reads no query", "/v1/mailboxes?limit=5", "limit"],
    ["a name beside the ones an operation reads", "/v1/files?search=invoice&outcome=ERROR", "outcome"],
    ["the configuration", "/v1/config?cache=1", "cache"],
  ])("a query name the operation does not read is refused by name: %s", async (_case, path, name) => {
    const response = await harness.api(path, { token: mira, organization: org });
    expect(response).toEqual({ status: 400, body: { error: { code: "BAD_REQUEST", message: `This request takes no query parameter "${name}"` } } });
  });

  test("the query names an operation reads are taken", async () => {
    expect((await harness.api("/v1/files?search=invoice", { token: mira, organization: org })).status).toBe(200);
  });
});

describe("scoping", () => {
  test("the session's active workspace follows the organisation header, else the only one", async () => {
    const active = async (token: string, organization: string | null) => ((await harness.api("/v1/session", { token, organization })).body as { activeWorkspace: { organizationId: string } | null }).activeWorkspace?.organizationId ?? null;
    expect(await active(mira, null)).toBe(org);
    expect(await active(tomas, null)).toBeNull();
    expect(await active(tomas, demoIds.otherOrganization)).toBe(demoIds.otherOrganization);
    expect(await active(mira, demoIds.otherOrganization)).toBe(org);
  });

  test("one person's data differs by organisation, and never crosses", async () => {
    const addresses = async (organization: string) => ((await harness.api("/v1/mailboxes", { token: tomas, organization })).body as { address: string }[]).map((m) => m.address).sort();
    expect(await addresses(org)).toEqual(["accounts@lindqvisthale.example", "ops@lindqvisthale.example"]);
    expect(await addresses(demoIds.otherOrganization)).toEqual(["office@halefamily.example"]);
  });

  test("a member sees only the mailboxes and messages granted to them", async () => {
    const boot = (await harness.api("/v1/mail/bootstrap?limit=200", { token: priya, organization: org })).body as { mailboxes: { id: string }[]; messages: { mailboxId: string }[] };
    expect(boot.mailboxes.map((m) => m.id)).toEqual([demoIds.mailboxes.ops]);
    expect(new Set(boot.messages.map((m) => m.mailboxId))).toEqual(new Set([demoIds.mailboxes.ops]));
    expect((await harness.api(`/v1/messages?mailboxId=${demoIds.mailboxes.accounts}`, { token: priya, organization: org })).status).toBe(403);
    const foreign = harness.standin.state.world.messages.find((m) => m.mailboxId === demoIds.mailboxes.accounts);
    expect((await harness.api(`/v1/messages/${foreign?.id}`, { token: priya, organization: org })).status).toBe(404);
  });
});

describe("injected faults", () => {
  const raw = (path: string, token: string) =>
    harness.fetch(`${harness.standin.origin}/functions/v1/api${path}`, { headers: { authorization: `Bearer ${token}`, "x-pelu-organization": org, "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev" } });

  test.each([
    ["a status with an envelope", { kind: "status", status: 503, envelope: { code: "MAINTENANCE", message: "Back soon" } }, 503, JSON.stringify({ error: { code: "MAINTENANCE", message: "Back soon" } })],
    ["a status without a body", { kind: "status", status: 500, envelope: null }, 500, ""],
    ["a non-JSON 502", { kind: "html502" }, 502, "<html><body><h1>502 Bad Gateway</h1></body></html>"],
  ] as const)("%s answers as injected, once", async (_case, fault, status, text) => {
    harness.standin.controls.addFault({ op: "digest", times: 1, ...fault });
    const response = await raw("/v1/mail/digest", mira);
    expect([response.status, await response.text()]).toEqual([status, text]);
    expect((await raw("/v1/mail/digest", mira)).status).toBe(200);
  });

  test("a dropped connection fails the transfer", async () => {
    harness.standin.controls.addFault({ op: "GET /v1/session", kind: "drop" });
    await expect(raw("/v1/session", mira)).rejects.toThrow();
  });

  test("a delay holds the answer back and then answers", async () => {
    harness.standin.controls.addFault({ op: "members", kind: "delay", ms: 300 });
    const started = Date.now();
    expect((await raw("/v1/members", mira)).status).toBe(200);
    expect(Date.now() - started).toBeGreaterThanOrEqual(290);
  });

  test("faults reach the auth service too", async () => {
    harness.standin.controls.addFault({ op: "authHealth", kind: "status", status: 503 });
    const response = await harness.fetch(`${harness.standin.origin}/auth/v1/health`, { headers: { apikey: harness.standin.auth.anonKey } });
    expect(response.status).toBe(503);
  });
});

describe("writes and controls", () => {
  const digestToken = async () => ((await harness.api("/v1/mail/digest", { token: mira, organization: org })).body as { token: string }).token;

  test("the digest token changes with a bump and with a write, and only then", async () => {
    const first = await digestToken();
    expect(await digestToken()).toBe(first);
    harness.standin.controls.bumpDigest();
    const bumped = await digestToken();
    expect(bumped).not.toBe(first);
    const unread = harness.standin.state.world.messages.find((m) => !m.isRead && m.mailboxId === demoIds.mailboxes.ops);
    await harness.api("/v1/messages/read", { method: "POST", token: mira, organization: org, body: { emailIds: [unread?.id], read: true } });
    expect(await digestToken()).not.toBe(bumped);
  });

  test("a sent message waits in the outbox, can be cancelled there, and lands in Sent once advanced", async () => {
    const send = (subject: string) =>
      harness.api("/v1/messages/send", { method: "POST", token: priya, organization: org, body: { mailboxId: demoIds.mailboxes.ops, to: ["karin@nordviktimber.example"], cc: [], bcc: [], subject, attachments: [] } });
    const kept = (await send("Cut-off times")).body as { outboxId: string };
    const undone = (await send("Oops")).body as { outboxId: string };
    expect((await harness.api(`/v1/outbox/${undone.outboxId}/cancel`, { method: "POST", token: priya, organization: org })).body).toEqual({ cancelled: true });
    for (let i = 0; i < 3; i++) harness.standin.controls.advanceOutbox();
    const outbox = (await harness.api("/v1/outbox", { token: priya, organization: org })).body as { id: string; state: string }[];
    expect(outbox.find((o) => o.id === kept.outboxId)?.state).toBe("SENT");
    expect(outbox.find((o) => o.id === undone.outboxId)?.state).toBe("CANCELLED");
    expect((await harness.api(`/v1/outbox/${kept.outboxId}/cancel`, { method: "POST", token: priya, organization: org })).body).toEqual({ cancelled: false });
    const sent = (await harness.api("/v1/messages?specialUse=SENT&limit=5", { token: priya, organization: org })).body as { subject: string }[];
    expect(sent.map((m) => m.subject)).toContain("Cut-off times");
  });

  test("sending needs full access to the mailbox and valid recipients", async () => {
    const send = (token: string, body: Record<string, unknown>) => harness.api("/v1/messages/send", { method: "POST", token, organization: org, body: { mailboxId: demoIds.mailboxes.ops, to: ["a@b.example"], ...body } });
    const jonas = await harness.signIn("lhf-jonas");
    expect((await send(jonas, {})).status).toBe(403);
    expect((await send(priya, { to: [] })).status).toBe(422);
    expect((await send(priya, { to: ["not an address"] })).status).toBe(422);
  });

  test("an attachment answers pending the given number of times, then its content", async () => {
    const attachment = harness.standin.state.world.attachments.find((a) => a.mimeType === "application/pdf");
    harness.standin.controls.attachmentPending(attachment?.id ?? "", 2);
    const read = async () => (await harness.api(`/v1/attachments/${attachment?.id}`, { token: mira, organization: org })).body as Record<string, unknown>;
    expect(await read()).toMatchObject({ pending: true });
    expect(await read()).toMatchObject({ pending: true });
    const content = await read();
    expect(Buffer.from(String(content.contentBase64), "base64").subarray(0, 5).toString()).toBe("%PDF-");
  });

  test("request bodies are read by the contract's schemas", async () => {
    const response = await harness.api("/v1/todos", { method: "POST", token: mira, organization: org, body: { title: "" } });
    expect(response).toMatchObject({ status: 422, body: { error: { code: "VALIDATION_FAILED", details: { issues: [expect.objectContaining({ path: "title" })] } } } });
    const { body } = await harness.api("/v1/todos", { method: "POST", token: mira, organization: org, body: { title: "Call the terminal", assigneeMembershipId: null } });
    const todos = (await harness.api("/v1/todos?status=TODO", { token: mira, organization: org })).body as { id: string; detail: unknown; dueAt: unknown }[];
    expect(todos.find((t) => t.id === (body as { id: string }).id)).toMatchObject({ detail: null, dueAt: null });
  });

  test("choosing the whole history for a mailbox reports -1, and only its managers may choose", async () => {
    const path = `/v1/mailboxes/${demoIds.mailboxes.ops}/ai-window`;
    expect((await harness.api(path, { method: "PUT", token: priya, organization: org, body: { windowDays: 30 } })).status).toBe(403);
    expect((await harness.api(path, { method: "PUT", token: mira, organization: org, body: { windowDays: 45 } })).status).toBe(422);
    expect((await harness.api(path, { method: "PUT", token: mira, organization: org, body: { windowDays: null } })).status).toBe(204);
    const mailboxes = (await harness.api("/v1/mailboxes", { token: mira, organization: org })).body as { id: string; aiWindowDays: number | null }[];
    expect(mailboxes.find((m) => m.id === demoIds.mailboxes.ops)?.aiWindowDays).toBe(-1);
  });

  test("decided suggestions leave the queue and the digest's count", async () => {
    const queue = async () => (await harness.api("/v1/suggestions?limit=200", { token: mira, organization: org })).body as { id: string }[];
    const digestCount = async () => ((await harness.api("/v1/mail/digest", { token: mira, organization: org })).body as { suggestions: number }).suggestions;
    const [first, second, ...rest] = await queue();
    expect(await digestCount()).toBe(rest.length + 2);
    await harness.api(`/v1/suggestions/${first?.id}/decide`, { method: "POST", token: mira, organization: org, body: { decision: "ACCEPT", reason: null, latencyMs: null, edits: null } });
    await harness.api("/v1/suggestions/decide-batch", { method: "POST", token: mira, organization: org, body: { suggestionIds: [second?.id], decision: "SNOOZE" } });
    expect((await queue()).map((s) => s.id)).toEqual(rest.map((s) => s.id));
    expect(await digestCount()).toBe(rest.length);
  });

  test("an attachment can be answered by a download address that authorises itself", async () => {
    const attachment = harness.standin.state.world.attachments.find((a) => a.mimeType === "text/csv");
    harness.standin.controls.attachmentByAddress(attachment?.id ?? "");
    const { body } = await harness.api(`/v1/attachments/${attachment?.id}`, { token: mira, organization: org });
    const { url } = body as { url: string };
    const download = await harness.fetch(url);
    expect([download.status, Buffer.from(await download.arrayBuffer()).equals(attachment?.bytes ?? Buffer.alloc(0))]).toEqual([200, true]);
    expect((await harness.fetch(url.replace(/signature=[^&]+/, "signature=AAAA"))).status).toBe(403);
  });

  test("a blocked sender's remote images come as placeholders until the sender is always allowed", async () => {
    const message = harness.standin.state.world.messages.find((m) => m.remoteContentBlocked && m.bodyHtml?.includes("<img"));
    const read = async () => ((await harness.api(`/v1/messages/${message?.id}`, { token: mira, organization: org })).body as { bodyHtml: string; remoteContentBlocked: boolean });
    const blocked = await read();
    expect([blocked.remoteContentBlocked, blocked.bodyHtml.includes("data-pelu-blocked"), /src="https?:/.test(blocked.bodyHtml)]).toEqual([true, true, false]);
    await harness.api("/v1/messages/allow-remote", { method: "POST", token: mira, organization: org, body: { senderAddress: message?.fromAddress } });
    const allowed = await read();
    expect([allowed.remoteContentBlocked, allowed.bodyHtml.includes("data-pelu-blocked"), /src="https:/.test(allowed.bodyHtml)]).toEqual([false, false, true]);
  });

  test("a reset brings the seed back", async () => {
    await harness.api("/v1/todos", { method: "POST", token: mira, organization: org, body: { title: "Temporary" } });
    harness.standin.controls.reset();
    const buckets = (await harness.api("/v1/todos/my-work", { token: mira, organization: org })).body as Record<string, { title: string }[]>;
    expect(Object.values(buckets).flat().map((t) => t.title)).not.toContain("Temporary");
  });
});
