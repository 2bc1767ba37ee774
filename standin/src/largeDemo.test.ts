import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import type { MessageRecord, World } from "./state/records.js";
import { startHarness, type Harness } from "./testing/harness.js";

// The sign-in's first answers at the large demo's scale. The stand-in answers one request at a
// time, so an answer that walks the whole mail on every request holds up the side bar's
// mailboxes behind it; here each answer is counted by the records it reads of the mail.

type Scanned = "messages" | "threads" | "attachments" | "todos" | "references";
const scanned: Scanned[] = ["messages", "threads", "attachments", "todos", "references"];

/** Counts each record read from the world's lists, through whichever list is current. */
function countReads<Name extends keyof World>(world: World, names: readonly Name[]): Record<Name, number> {
  const reads = Object.fromEntries(names.map((name) => [name, 0])) as Record<Name, number>;
  const lists = world as unknown as Record<Name, object[]>;
  for (const name of names) {
    lists[name] = new Proxy(lists[name], {
      get(target, key, receiver) {
        if (typeof key === "string" && /^\d+$/.test(key)) reads[name] += 1;
        return Reflect.get(target, key, receiver) as unknown;
      },
    });
  }
  return reads;
}

// The answers the side bar waits on, and those the sign-in asks for beside them.
const signInReads = ["/v1/session", "/v1/mailboxes", "/v1/mail/bootstrap?limit=60", "/v1/folders", "/v1/mail/digest", "/v1/settings/overview", "/v1/messages?specialUse=INBOX&direction=incoming&limit=60"];

interface FolderRow {
  id: string;
  mailboxId: string;
  specialUse: string;
  unreadCount: number;
  totalCount: number;
}

describe("the large demo", () => {
  let harness: Harness;
  let reads: Record<Scanned, number>;
  let token: string;
  const read = async <T,>(path: string): Promise<T> => {
    const { status, body } = await harness.api(path, { token, organization: path === "/v1/session" ? null : demoIds.organization });
    expect(status).toBe(200);
    return body as T;
  };
  const write = async (path: string, body?: unknown, method = "POST") => {
    const { status } = await harness.api(path, { method, token, organization: demoIds.organization, body });
    expect(status).toBeLessThan(300);
  };
  const folders = async () => new Map((await read<FolderRow[]>("/v1/folders")).map((folder) => [folder.id, folder]));

  beforeAll(async () => {
    harness = await startHarness({ large: true });
    reads = countReads(harness.standin.state.world, scanned);
    token = await harness.signIn("lhf-mira");
  }, 60_000);
  afterAll(() => harness.standin.close());

  test.each(signInReads)("%s, asked again with the mail unchanged, reads none of the mail and the work lists once at most", async (path) => {
    // The first answer after a change may work out what the next ones look up.
    await read(path);
    for (const name of scanned) reads[name] = 0;
    await read(path);
    const { world } = harness.standin.state;
    expect({ ...reads, todos: reads.todos <= world.todos.length, references: reads.references <= world.references.length }).toEqual({
      messages: 0,
      threads: 0,
      attachments: 0,
      todos: true,
      references: true,
    });
  });

  test("the first page is the newest 60 of the unified inbox, as a scan of every message finds them", async () => {
    const page = await read<{ id: string }[]>("/v1/messages?specialUse=INBOX&direction=incoming&limit=60");
    const { world } = harness.standin.state;
    const inboxes = new Set(world.folders.filter((f) => f.specialUse === "INBOX").map((f) => f.id));
    const mira = world.memberships.find((m) => m.userId === demoIds.users.mira && m.organizationId === demoIds.organization);
    if (!mira) throw new Error("the demo has no membership of mira");
    const readable = new Set(harness.standin.state.readableMailboxes(mira).map((mb) => mb.id));
    const newest = world.messages
      .filter((m) => readable.has(m.mailboxId) && inboxes.has(m.folderId) && !m.isOutbound)
      .sort((a, b) => (a.sentAt < b.sentAt ? 1 : a.sentAt > b.sentAt ? -1 : 0))
      .slice(0, 60);
    expect(page.map((m) => m.id)).toEqual(newest.map((m) => m.id));
  });

  test("opening a message reads its thread's messages, not the mail, and matches the references its thread is linked to", async () => {
    const { world } = harness.standin.state;
    const byThread = new Map<string, MessageRecord[]>();
    for (const m of world.messages) byThread.set(m.threadId, [...(byThread.get(m.threadId) ?? []), m]);
    const mira = world.memberships.find((m) => m.userId === demoIds.users.mira && m.organizationId === demoIds.organization);
    const readable = new Set(mira ? harness.standin.state.readableMailboxes(mira).map((mb) => mb.id) : []);
    const linked = world.messages.find((m) => m.referenceId !== null && readable.has(m.mailboxId) && byThread.get(m.threadId)?.every((other) => readable.has(other.mailboxId)) && (byThread.get(m.threadId)?.length ?? 0) > 1);
    const opened = byThread.get(linked?.threadId ?? "")?.find((m) => m.id !== linked?.id);
    if (!linked || !opened) throw new Error("the large demo has no linked thread of two messages");
    const opening = [`/v1/messages/${opened.id}`, `/v1/threads/${opened.threadId}`, `/v1/messages/${opened.id}/reference-matches`];
    for (const path of opening) await read(path);
    reads.messages = 0;
    const [, , answer] = await Promise.all(opening.map((path) => read<unknown>(path)));
    expect(reads.messages).toBeLessThanOrEqual(3 * (byThread.get(opened.threadId)?.length ?? 0));
    expect(answer).toMatchObject({ matches: expect.arrayContaining([expect.objectContaining({ referenceId: linked.referenceId, evidence: expect.arrayContaining([expect.objectContaining({ signal: "thread" })]) })]) });
  });

  test("the directory's companies at 2,000 companies and 5,000 contacts read each contact and location a few times and none of the mail", async () => {
    const { world } = harness.standin.state;
    const books = world.books[demoIds.organization];
    if (!books) throw new Error("the large demo has no books");
    const base = { roles: [], category: null, country: null, website: null, legalName: null, taxId: null, billingEmail: null, paymentTerms: null, currency: null, notes: null, preference: null, status: "ACTIVE" as const };
    const companies = Array.from({ length: 2_000 }, (_, n) => ({ ...base, id: crypto.randomUUID(), name: `Carrier ${n}` }));
    books.companies.push(...companies);
    for (let n = 0; n < 5_000; n += 1) {
      world.contacts.push({ id: crypto.randomUUID(), organizationId: demoIds.organization, displayName: `Agent ${n}`, company: `Carrier ${n % 2_000}`, emails: [`agent${n}@carrier.example`], visibility: "COMPANY", approval: "APPROVED" });
    }
    const contacts = countReads(world, ["contacts"]);
    await read("/v1/directory/companies");
    reads.messages = 0;
    contacts.contacts = 0;
    const answer = await read<{ counts: { contacts: number } }[]>("/v1/directory/companies");
    expect(answer.filter((c) => c.counts.contacts > 0).length).toBeGreaterThanOrEqual(2_000);
    expect({ messages: reads.messages, contacts: contacts.contacts <= 3 * world.contacts.length }).toEqual({ messages: 0, contacts: true });
  });

  test("folder counts follow read marks, moves, arrivals and a deleted folder", async () => {
    const before = await folders();
    // An unread message of the mailbox that has a folder of its own.
    const custom = [...before.values()].find((f) => f.specialUse === "CUSTOM");
    const [message] = await read<{ id: string }[]>(`/v1/messages?mailboxId=${custom?.mailboxId}&specialUse=INBOX&unreadOnly=true&limit=1`);
    const stored = harness.standin.state.world.messages.find((m) => m.id === message?.id);
    const inbox = stored && before.get(stored.folderId);
    const trash = [...before.values()].find((f) => f.mailboxId === custom?.mailboxId && f.specialUse === "TRASH");
    if (!custom || !stored || !inbox || !trash) throw new Error("the demo has no unread message beside a folder of its own");
    const counts = (all: Map<string, FolderRow>, id: string) => ({ unread: all.get(id)?.unreadCount, total: all.get(id)?.totalCount });

    await write("/v1/messages/read", { emailIds: [stored.id], read: true });
    expect(counts(await folders(), inbox.id)).toEqual({ unread: inbox.unreadCount - 1, total: inbox.totalCount });

    await write("/v1/messages/move", { emailIds: [stored.id], folderId: custom.id });
    const moved = await folders();
    expect([counts(moved, inbox.id), counts(moved, custom.id)]).toEqual([
      { unread: inbox.unreadCount - 1, total: inbox.totalCount - 1 },
      { unread: custom.unreadCount, total: custom.totalCount + 1 },
    ]);

    await write(`/v1/folders/${custom.id}`, undefined, "DELETE");
    expect(counts(await folders(), trash.id)).toEqual({ unread: trash.unreadCount, total: trash.totalCount + custom.totalCount + 1 });

    const arriving = { ...stored, id: crypto.randomUUID(), folderId: inbox.id, isRead: false, sentAt: new Date().toISOString() };
    harness.standin.state.world.messages.push(arriving);
    expect(counts(await folders(), inbox.id)).toEqual({ unread: inbox.unreadCount, total: inbox.totalCount });
    const [first] = await read<{ id: string }[]>("/v1/messages?specialUse=INBOX&direction=incoming&limit=1");
    expect(first?.id).toBe(arriving.id);
  });
});
