import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { replyingLapseMs } from "./mail/replying.js";
import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// Sending as the service does it: the outbox waits out the undo window, then files the message
// in Sent with its thread, or fails it with the reason; and the "is replying" mark around it.

let harness: Harness;
let now = Date.now();
let mira: string;
let priya: string;
const org = demoIds.organization;
const later = (ms: number) => (now += ms);

beforeAll(async () => {
  harness = await startHarness({ clock: () => now, tokenSeconds: 30 * 86_400 });
  mira = await harness.signIn("lhf-mira");
  priya = await harness.signIn("lhf-priya");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const as = (token: string) => (path: string, method = "GET", body?: unknown) => harness.api(path, { method, token, organization: org, body });
const outboxItem = async (token: string, id: string) => ((await as(token)("/v1/outbox")).body as { id: string; state: string; error: string | null; [field: string]: unknown }[]).find((o) => o.id === id);
const sentMessages = async (token: string) => (await as(token)("/v1/messages?specialUse=SENT&limit=200")).body as { id: string; subject: string; threadId: string }[];

function send(token: string, fields: Record<string, unknown>) {
  return as(token)("/v1/messages/send", "POST", { mailboxId: demoIds.mailboxes.ops, to: ["karin@nordviktimber.example"], subject: "Cut-off times", bodyText: "Wednesday 14:00.", ...fields });
}

/** An inbound message of the ops mailbox whose thread has more than one message. */
function threadedMessage() {
  const world = harness.standin.state.world;
  const message = world.messages.find((m) => m.mailboxId === demoIds.mailboxes.ops && !m.isOutbound && world.messages.some((o) => o.threadId === m.threadId && o.id !== m.id));
  if (!message) throw new Error("no threaded ops message");
  return message;
}

describe("the outbox", () => {
  test("an immediate send waits out the undo window, then lands in Sent in the thread it answers, with everything it carried", async () => {
    const answered = threadedMessage();
    const attachment = { filename: "pod.pdf", mimeType: "application/pdf", contentBase64: Buffer.from("%PDF-1.4 pod").toString("base64") };
    const { body } = await send(priya, { subject: `Re: ${answered.subject}`, cc: ["ops-copy@nordviktimber.example"], bcc: ["mira@lindqvisthale.example"], inReplyToEmailId: answered.id, attachments: [attachment] });
    const { outboxId } = body as { outboxId: string };

    later(9_000);
    expect((await outboxItem(priya, outboxId))?.state).toBe("QUEUED");
    expect((await sentMessages(priya)).map((m) => m.subject)).not.toContain(`Re: ${answered.subject}`);

    later(1_000);
    expect(await outboxItem(priya, outboxId)).toMatchObject({ state: "SENT", error: null });
    const [filed] = await sentMessages(priya);
    expect(filed).toMatchObject({ subject: `Re: ${answered.subject}`, threadId: answered.threadId });
    const detail = (await as(priya)(`/v1/messages/${filed?.id}`)).body as Record<string, unknown>;
    expect(detail).toMatchObject({
      fromAddress: "ops@lindqvisthale.example", fromName: "Priya Nair", toAddresses: ["karin@nordviktimber.example"], ccAddresses: ["ops-copy@nordviktimber.example"],
      bccAddresses: ["mira@lindqvisthale.example"], bodyText: "Wednesday 14:00.", isOutbound: true, attachments: [expect.objectContaining({ filename: "pod.pdf", sizeBytes: 12 })],
    });
    const thread = (await as(priya)(`/v1/threads/${answered.threadId}`)).body as { messages: { id: string }[] };
    expect(thread.messages.at(-1)?.id).toBe(filed?.id);
  });

  test("a scheduled send waits for its time, and can be stopped until then", async () => {
    const sendAfter = new Date(now + 3_600_000).toISOString();
    const kept = ((await send(priya, { sendAfter })).body as { outboxId: string }).outboxId;
    const stopped = ((await send(priya, { sendAfter, subject: "Oops" })).body as { outboxId: string }).outboxId;
    expect((await outboxItem(priya, kept))?.state).toBe("SCHEDULED");
    expect((await as(priya)(`/v1/outbox/${stopped}/cancel`, "POST")).body).toEqual({ cancelled: true });
    later(3_600_000);
    expect([(await outboxItem(priya, kept))?.state, (await outboxItem(priya, stopped))?.state]).toEqual(["SENT", "CANCELLED"]);
    expect((await as(priya)(`/v1/outbox/${kept}/cancel`, "POST")).body).toEqual({ cancelled: false });
  });

  test("what no mail server takes fails with the reason and stays out of Sent; the digest counts it", async () => {
    const { outboxId } = (await send(priya, { to: ["someone@nowhere.invalid"], subject: "Lost" })).body as { outboxId: string };
    later(10_000);
    expect(await outboxItem(priya, outboxId)).toEqual(expect.objectContaining({ state: "FAILED", error: "No mail server accepts mail for someone@nowhere.invalid." }));
    expect((await sentMessages(priya)).map((m) => m.subject)).not.toContain("Lost");
    expect(((await as(priya)("/v1/mail/digest")).body as { outbox: unknown }).outbox).toEqual({ waiting: 1, failed: 2 });
  });

  test("a failed message keeps its text; sent again it goes out at once as it was, failing again while its fault stands; only a failed one is sent again", async () => {
    const { outboxId } = (await send(priya, { to: ["someone@nowhere.invalid"], cc: ["copy@nordviktimber.example"], subject: "Lost" })).body as { outboxId: string };
    later(10_000);
    expect(await outboxItem(priya, outboxId)).toMatchObject({ state: "FAILED", mailboxId: demoIds.mailboxes.ops, cc: ["copy@nordviktimber.example"], bodyText: "Wednesday 14:00.", inReplyToEmailId: null });
    expect((await as(priya)(`/v1/outbox/${outboxId}/retry`, "POST")).body).toEqual({ queued: true });
    expect(await outboxItem(priya, outboxId)).toMatchObject({ state: "FAILED", error: "No mail server accepts mail for someone@nowhere.invalid." });

    const item = harness.standin.state.world.outbox.find((o) => o.id === outboxId);
    if (item) item.to = ["karin@nordviktimber.example"];
    expect((await as(priya)(`/v1/outbox/${outboxId}/retry`, "POST")).body).toEqual({ queued: true });
    expect(await outboxItem(priya, outboxId)).toMatchObject({ state: "SENT", error: null });
    expect((await sentMessages(priya)).map((m) => m.subject)).toContain("Lost");
    expect((await as(priya)(`/v1/outbox/${outboxId}/retry`, "POST")).body).toEqual({ queued: false });
    expect((await outboxItem(priya, outboxId))?.state).toBe("SENT");
  });

  test("a held outbox sends nothing by itself; the controls move it on a step at a time, or fail it", async () => {
    harness.standin.controls.holdOutbox(true);
    const first = ((await send(priya, { subject: "First" })).body as { outboxId: string }).outboxId;
    const second = ((await send(priya, { subject: "Second" })).body as { outboxId: string }).outboxId;
    await as(priya)(`/v1/outbox/${second}/cancel`, "POST");
    later(60_000);
    expect((await outboxItem(priya, first))?.state).toBe("QUEUED");
    harness.standin.controls.advanceOutbox();
    expect((await outboxItem(priya, first))?.state).toBe("SENDING");
    harness.standin.controls.advanceOutbox({ fail: true });
    expect(await outboxItem(priya, first)).toMatchObject({ state: "FAILED", error: "The mail server refused the message." });
    expect((await outboxItem(priya, second))?.state).toBe("CANCELLED");
  });
});

test("an answer to an invitation goes out through the outbox, to the organiser, in the invitation's thread", async () => {
  const invitation = harness.standin.state.world.invitations[0];
  const carrier = harness.standin.state.world.messages.find((m) => m.id === invitation?.emailId);
  const { sendAfter } = (await as(mira)(`/v1/calendar/invites/${invitation?.id}/rsvp`, "POST", { response: "ACCEPTED" })).body as { sendAfter: string };
  const queued = ((await as(mira)("/v1/outbox")).body as { subject: string; state: string; sendAfter: string; to: string[] }[]).find((o) => o.sendAfter === sendAfter);
  expect(queued).toMatchObject({ subject: "Accepted: Quarterly carrier review", state: "QUEUED", to: ["andrius@balticreefer.example"] });
  later(10_000);
  const [filed] = await sentMessages(mira);
  expect(filed).toMatchObject({ subject: "Accepted: Quarterly carrier review", threadId: carrier?.threadId });
});

describe("who is replying", () => {
  const replyingNow = async (token: string, messageId: string) =>
    ((await as(token)("/v1/messages?mailboxId=" + demoIds.mailboxes.ops + "&limit=200")).body as { id: string; replyingNow: string | null }[]).find((m) => m.id === messageId)?.replyingNow;
  const threadMark = async (token: string, threadId: string) => {
    const { replyingMembershipId, replyingDisplayName } = (await as(token)(`/v1/threads/${threadId}`)).body as Record<string, unknown>;
    return [replyingMembershipId === null ? null : "someone", replyingDisplayName];
  };

  test("colleagues see the mark while the beat goes on; the one replying never does", async () => {
    const message = threadedMessage();
    await as(priya)(`/v1/threads/${message.threadId}/replying`, "POST");
    expect([await replyingNow(mira, message.id), await replyingNow(priya, message.id)]).toEqual(["Priya Nair", null]);
    expect([await threadMark(mira, message.threadId), await threadMark(priya, message.threadId)]).toEqual([["someone", "Priya Nair"], [null, null]]);
    later(replyingLapseMs - 1_000);
    await as(priya)(`/v1/threads/${message.threadId}/replying`, "POST");
    later(replyingLapseMs - 1_000);
    expect(await replyingNow(mira, message.id)).toBe("Priya Nair");
  });

  test.each([
    ["the compose closes and the beat stops", async () => void later(replyingLapseMs)],
    ["the reply is sent", async (message: { id: string; subject: string }) => void (await send(priya, { subject: `Re: ${message.subject}`, inReplyToEmailId: message.id }))],
  ])("the mark goes when %s", async (_case, end) => {
    const message = threadedMessage();
    await as(priya)(`/v1/threads/${message.threadId}/replying`, "POST");
    await end(message);
    expect(await replyingNow(mira, message.id)).toBeNull();
  });

  test("somebody else's reply in the thread leaves the mark of the one still writing", async () => {
    const message = threadedMessage();
    await as(priya)(`/v1/threads/${message.threadId}/replying`, "POST");
    await send(mira, { subject: `Re: ${message.subject}`, inReplyToEmailId: message.id });
    later(10_000);
    expect(await replyingNow(mira, message.id)).toBe("Priya Nair");
  });
});
