// @vitest-environment node
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { create } from "zustand";
import { z } from "zod";
import { MessageSummary } from "../contract/index.js";
import { ApiError, OfflineError } from "../api/errors.js";
import type { PanelMessage } from "../windows/index.js";
import { announce } from "../notices/announce.js";
import { BODY_RETRY_DELAYS, mailErrorText } from "./mailLoading.js";
import { listKey } from "./mailLists.js";
import { initialMailState, mailStoreCreator } from "./mailStore.js";
import type { MailShell, MailStore } from "./mailTypes.js";
import { useNavigationStore } from "./navigationStore.js";
import { demoIds, fakeClock, mailWorld, minutesAgo, settle, startStoreRig, until, type StoreRig } from "./testing/standinStores.js";

let rig: StoreRig;
let world: ReturnType<typeof mailWorld>;
let notices: [string, string][];
let posted: PanelMessage[];

const shell: MailShell = {
  postPanelMessage: (message) => posted.push(message),
  showNewMailNotice: async (sender, subject) => {
    notices.push([sender, subject]);
  },
  notify: () => {},
};

vi.mock("../notices/announce.js", () => ({ announce: vi.fn() }));
const newStore = () => create<MailStore>()(mailStoreCreator(rig.context, shell));
const inbox = listKey({ ...initialMailState });
const ops = demoIds.mailboxes.ops;

beforeAll(async () => {
  rig = await startStoreRig();
  world = mailWorld(rig);
});
afterAll(() => rig.close());
beforeEach(() => {
  rig.renew();
  notices = [];
  posted = [];
});
afterEach(() => {
  vi.useRealTimers();
});

/** Only `count` inbound messages in the ops inbox, a minute apart, newest first by index. */
function inboxOf(count: number) {
  world.keepOnly();
  return Array.from({ length: count }, (_, i) => world.add({ sentAt: minutesAgo(10 + i), subject: `Row ${i + 1}` }));
}

/** The first two rows of a fresh inbox of `count`. */
function twoOf(count: number) {
  const [first, second] = inboxOf(count);
  if (!first || !second) throw new Error("no rows");
  return [first, second] as const;
}

describe("lists and pages", () => {
  test.each([
    { rows: 60, cursor: true },
    { rows: 59, cursor: false },
  ])("a first page of $rows rows", async ({ rows, cursor }) => {
    const made = inboxOf(rows);
    const store = newStore();
    await store.getState().loadMessages();
    expect(store.getState().messages).toHaveLength(rows);
    expect(store.getState().nextBefore).toBe(cursor ? made[59]?.sentAt : null);
  });

  test("a reload after paging keeps the older pages behind the new first page, and the cursor", async () => {
    const made = inboxOf(130);
    const store = newStore();
    await store.getState().loadMessages();
    await store.getState().loadMore();
    expect(store.getState().messages.map((m) => m.id)).toEqual(made.slice(0, 120).map((m) => m.id));
    const cursor = store.getState().nextBefore;
    expect(cursor).toBe(made[119]?.sentAt);

    const fresh = world.add({ sentAt: minutesAgo(1) });
    await store.getState().loadMessages();
    expect(store.getState().messages.map((m) => m.id)).toEqual([fresh.id, ...made.slice(0, 120).map((m) => m.id)]);
    expect(store.getState().nextBefore).toBe(cursor);
    await store.getState().loadMore();
    expect(store.getState().messages).toHaveLength(131);
    expect(store.getState().nextBefore).toBeNull();
  });

  test("switching lists and back shows each list's rows and cursor at once", async () => {
    const made = inboxOf(130);
    world.add({ sentAt: minutesAgo(5), isRead: true }, "SENT");
    const store = newStore();
    await store.getState().loadMessages();
    await store.getState().loadMore();
    const cursor = store.getState().nextBefore;

    await store.getState().selectSpecial("SENT");
    expect(store.getState().messages).toHaveLength(1);
    expect(store.getState().nextBefore).toBeNull();

    const back = store.getState().selectAllInboxes();
    expect(store.getState().messages).toHaveLength(120);
    expect(store.getState().nextBefore).toBe(cursor);
    expect(store.getState().listLoading).toBe(false);
    await back;
    expect(store.getState().messages[0]?.id).toBe(made[0]?.id);
    expect(store.getState().nextBefore).toBe(cursor);
  });

  test("an inbox opens with every message, whatever filter the list had", async () => {
    const [unread, read] = twoOf(2);
    world.message(read.id).isRead = true;
    const store = newStore();
    await store.getState().setListFilter("unread");
    expect(store.getState().messages.map((m) => m.id)).toEqual([unread.id]);
    for (const open of [() => store.getState().selectAllInboxes(), () => store.getState().selectMailbox(ops)]) {
      await store.getState().setListFilter("unread");
      await open();
      expect([store.getState().listFilter, store.getState().messages.map((m) => m.id)]).toEqual(["all", [unread.id, read.id]]);
    }
  });

  test("choosing another list closes the open message unless that list holds it; a reload of the same list keeps it", async () => {
    const [first] = twoOf(2);
    const sent = world.add({ sentAt: minutesAgo(5), isRead: true }, "SENT");
    const store = newStore();
    await store.getState().loadMessages();
    await store.getState().selectMessage(first.id);
    world.message(first.id).isRead = true;
    await store.getState().setListFilter("unread");
    expect(store.getState().selectedEmailId).toBeNull();

    await store.getState().selectSpecial("SENT");
    await store.getState().selectMessage(sent.id);
    await store.getState().loadMessages();
    expect(store.getState().selectedEmailId).toBe(sent.id);
    await store.getState().selectAllInboxes();
    expect([store.getState().selectedEmailId, store.getState().selectedMessage, store.getState().selectedThread]).toEqual([null, null, null]);
  });

  test("an answer for a list the user has left changes nothing on screen but is kept as the offline copy", async () => {
    inboxOf(3);
    world.add({ sentAt: minutesAgo(5), isRead: true }, "SENT");
    rig.harness.standin.controls.addFault({ op: "messages", kind: "delay", ms: 300, times: 1 });
    const store = newStore();
    const late = store.getState().loadMessages();
    await store.getState().selectSpecial("SENT");
    await late;
    expect(store.getState().messages.map((m) => m.isOutbound)).toEqual([true]);
    expect(await rig.context.offline.get(demoIds.organization, inbox, z.array(MessageSummary))).toHaveLength(3);
  });

  test("an unreachable server shows the offline copies without an error", async () => {
    inboxOf(4);
    await newStore().getState().loadMailboxes();
    rig.harness.standin.controls.addFault({ op: "mailBootstrap", kind: "drop" });
    const store = newStore();
    await store.getState().loadMailboxes();
    expect(store.getState()).toMatchObject({ offline: true, error: null, mailboxesLoaded: true, listLoading: false });
    expect(store.getState().messages).toHaveLength(4);
    expect(store.getState().mailboxes.map((m) => m.id)).toContain(ops);
  });

  test("offline copies of an older shape are treated as missing, not handed to the screens", async () => {
    inboxOf(4);
    await newStore().getState().loadMailboxes();
    const unified = listKey({ ...initialMailState, unified: true });
    await rig.context.offline.put(demoIds.organization, "mailboxes", { list: [] });
    await rig.context.offline.put(demoIds.organization, unified, [{ id: 1, subjectLine: "renamed" }]);
    rig.harness.standin.controls.addFault({ op: "mailBootstrap", kind: "drop" });
    const store = newStore();
    await store.getState().loadMailboxes();
    expect(store.getState()).toMatchObject({ offline: true, mailboxes: [], messages: [], mailboxesLoaded: true, listLoading: false });
    expect(await rig.context.offline.get(demoIds.organization, "mailboxes", z.unknown())).toBeNull();
  });
});

describe("search", () => {
  test.each([
    { name: "a late search answer after the search was cleared", second: "" },
    { name: "an older search answering after a newer one", second: "Row 2" },
  ])("$name is dropped", async ({ second }) => {
    inboxOf(3);
    rig.harness.standin.controls.addFault({ op: "messages", kind: "delay", ms: 300, times: 1 });
    const store = newStore();
    const first = store.getState().runSearch("Row 1");
    await store.getState().runSearch(second);
    await first;
    const subjects = store.getState().messages.map((m) => m.subject);
    expect(subjects).toEqual(second ? ["Row 2"] : ["Row 1", "Row 2", "Row 3"]);
    expect(useNavigationStore.getState().view).toBe(second ? "search" : "mail");
    expect(store.getState().listLoading).toBe(false);
  });
});

describe("new-mail notice", () => {
  test.each([
    { name: "13 s after the start, named sender", waitMs: 13_000, change: { fromName: "Ana Ruiz" }, notice: "Ana Ruiz" },
    { name: "13 s after the start, no name", waitMs: 13_000, change: { fromName: null }, notice: "sender@example.com" },
    { name: "no name and no address", waitMs: 13_000, change: { fromName: null, fromAddress: null }, notice: "New message" },
    { name: "11 s after the start", waitMs: 11_000, change: { fromName: "Ana Ruiz" }, notice: null },
    { name: "a read message", waitMs: 13_000, change: { isRead: true }, notice: null },
  ])("$name", async ({ waitMs, change, notice }) => {
    inboxOf(2);
    vi.useFakeTimers(fakeClock);
    const store = newStore();
    await store.getState().loadMessages();
    const arrived = world.add({ sentAt: new Date().toISOString(), subject: "New booking", ...change });
    vi.advanceTimersByTime(waitMs);
    await store.getState().loadMessages();
    expect(store.getState().messages[0]?.id).toBe(arrived.id);
    expect(notices).toEqual(notice ? [[notice, "New booking"]] : []);
  });

  test("an outbound newest row raises none", async () => {
    world.keepOnly();
    world.add({ sentAt: minutesAgo(20), isRead: true }, "SENT");
    vi.useFakeTimers(fakeClock);
    const store = newStore();
    await store.getState().selectSpecial("SENT");
    world.add({ sentAt: new Date().toISOString(), isRead: false }, "SENT");
    vi.advanceTimersByTime(13_000);
    await store.getState().selectSpecial("SENT");
    expect(store.getState().messages).toHaveLength(2);
    expect(notices).toEqual([]);
  });
});

describe("opening a message", () => {
  const fetchesOf = (id: string) => rig.callsOf("message").filter(([asked]) => asked === id).length;

  async function openPending() {
    const [first, second] = twoOf(3);
    world.message(first.id).bodyPending = true;
    vi.useFakeTimers(fakeClock);
    const store = newStore();
    await store.getState().loadMessages();
    await store.getState().selectMessage(first.id);
    expect(store.getState().selectedMessage).toMatchObject({ id: first.id, bodyPending: true });
    return { store, first, second };
  }

  /** Lets one wait of the ladder pass and its refetch be answered. */
  async function step(id: string, delay: number) {
    const before = fetchesOf(id);
    vi.advanceTimersByTime(delay);
    await until(() => fetchesOf(id) === before + 1, "the refetch");
    await until(() => rig.unanswered() === 0, "its answer");
    await settle(10);
  }

  test("a pending body is asked for again after growing waits until it comes", async () => {
    const { store, first } = await openPending();
    expect(fetchesOf(first.id)).toBe(1);
    await step(first.id, 700);
    await step(first.id, 900);
    world.message(first.id).bodyPending = false;
    await step(first.id, 1200);
    expect(store.getState().selectedMessage).toMatchObject({ bodyPending: false, bodyText: "Hello" });
    vi.advanceTimersByTime(20_000);
    await settle();
    expect(fetchesOf(first.id)).toBe(4);
    expect(store.getState().bodyStalled).toBe(false);
  });

  test("leaving the message during the second wait stops the ladder and sets no stall", async () => {
    const { store, first, second } = await openPending();
    await step(first.id, 700);
    void store.getState().selectMessage(second.id);
    vi.advanceTimersByTime(20_000);
    await settle();
    expect(fetchesOf(first.id)).toBe(2);
    expect(store.getState().bodyStalled).toBe(false);
  });

  test("a body still pending when the waits run out stalls", async () => {
    const { store, first } = await openPending();
    for (const delay of BODY_RETRY_DELAYS) await step(first.id, delay);
    await until(() => store.getState().bodyStalled, "the stall");
    expect(fetchesOf(first.id)).toBe(1 + BODY_RETRY_DELAYS.length);
  });

  test("a reload reads the message from the server again; opening it again keeps the detail", async () => {
    const [first] = twoOf(2);
    const store = newStore();
    await store.getState().loadMessages();
    await store.getState().selectMessage(first.id);
    world.message(first.id).subject = "Changed on the server";
    await store.getState().selectMessage(first.id);
    expect([fetchesOf(first.id), store.getState().selectedMessage?.subject]).toEqual([1, "Row 1"]);
    await store.getState().reloadMessage(first.id);
    expect([fetchesOf(first.id), store.getState().selectedMessage?.subject]).toEqual([2, "Changed on the server"]);
  });

  test("a selection is announced on the bus, one from another window is not sent back", async () => {
    const [first, second] = twoOf(2);
    const store = newStore();
    await store.getState().loadMessages();
    await store.getState().selectMessage(first.id);
    await store.getState().applyRemoteSelection(second.id);
    expect(posted).toEqual([{ kind: "selection", emailId: first.id }]);
    expect(store.getState().selectedEmailId).toBe(second.id);
    expect(store.getState().messages.every((m) => m.isRead)).toBe(true);
  });
});

describe("send and receive", () => {
  const syncs = () => rig.callsOf("syncMailbox").length;

  test("unforced runs are 45 s apart per mailbox; forced ones always ask", async () => {
    vi.useFakeTimers(fakeClock);
    const store = newStore();
    await store.getState().loadMailboxes();
    await store.getState().sendAndReceive();
    // Of the member's three mailboxes the one that needs a new sign-in is never asked.
    expect(rig.callsOf("syncMailbox").map(([id]) => id).sort()).toEqual([ops, demoIds.mailboxes.accounts].sort());
    await store.getState().sendAndReceive();
    expect(syncs()).toBe(2);
    await store.getState().sendAndReceive({ force: true });
    expect(syncs()).toBe(4);
    vi.advanceTimersByTime(45_001);
    await store.getState().sendAndReceive();
    expect(syncs()).toBe(6);
    expect(store.getState().syncing).toBe(false);
  });

  test("a mailbox paused or out of reach is never asked", async () => {
    const store = newStore();
    await store.getState().loadMailboxes();
    const [first, second] = store.getState().mailboxes;
    if (!first || !second) throw new Error("no mailboxes");
    store.setState({ mailboxes: [{ ...first, state: "PAUSED" }, { ...second, level: "NONE" }] });
    await store.getState().sendAndReceive({ force: true });
    expect(syncs()).toBe(0);
  });

  test.each([
    { name: "a sync that did not start brings refreshes 4 s and 10 s later", fail: true, refreshes: [1, 2, 3] },
    { name: "started syncs bring one refresh", fail: false, refreshes: [1, 1, 1] },
  ])("$name", async ({ fail, refreshes }) => {
    vi.useFakeTimers(fakeClock);
    const store = newStore();
    await store.getState().loadMailboxes();
    if (fail) rig.harness.standin.controls.addFault({ op: "syncMailbox", kind: "status", status: 500, times: 1 });
    const stats = () => rig.callsOf("mailboxStats").length;
    await store.getState().sendAndReceive({ mailboxId: ops });
    const seen = [stats()];
    vi.advanceTimersByTime(4_000);
    await settle();
    seen.push(stats());
    vi.advanceTimersByTime(6_000);
    await settle();
    seen.push(stats());
    expect(seen).toEqual(refreshes);
  });
});

describe("moves", () => {
  test.each([
    { moved: "trash" as const, open: 1, opens: 2 },
    { moved: "archive" as const, open: 2, opens: 1 },
    { moved: "archive" as const, open: null, opens: null },
  ])("$moved of the open row $open opens row $opens in its place", async ({ moved, open, opens }) => {
    inboxOf(3);
    const store = newStore();
    await store.getState().loadMessages();
    const rows = store.getState().messages.map((m) => m.id);
    if (open !== null) await store.getState().selectMessage(rows[open] ?? "");
    await store.getState()[moved](rows[open ?? 0] ?? "");
    await until(() => rig.unanswered() === 0, "the move and the opening");
    expect(store.getState().selectedEmailId).toBe(opens === null ? null : rows[opens]);
  });

  test("an archived row leaves its folder's total as the server counts it, and the archive gains it", async () => {
    const [row] = twoOf(2);
    const store = newStore();
    await store.getState().loadMailboxes();
    await store.getState().loadMessages();
    const total = (specialUse: string) => store.getState().allFolders.find((f) => f.mailboxId === ops && f.specialUse === specialUse)?.totalCount;
    const [inboxBefore, archiveBefore] = [total("INBOX") ?? 0, total("ARCHIVE") ?? 0];
    await store.getState().archive(row.id);
    await until(() => rig.unanswered() === 0, "the reads after the move");
    expect([total("INBOX"), total("ARCHIVE")]).toEqual([inboxBefore - 1, archiveBefore + 1]);
  });

  test("archive in a mailbox without an archive folder names it and brings the row back", async () => {
    const [row] = twoOf(2);
    const archive = world.folderOf(ops, "ARCHIVE");
    const w = rig.harness.standin.state.world;
    w.folders = w.folders.filter((f) => f.id !== archive.id);
    const store = newStore();
    await store.getState().loadMessages();
    const moving = store.getState().archive(row.id);
    expect(store.getState().messages).toHaveLength(1);
    await moving;
    expect(store.getState().error).toBe("This mailbox has no archive folder.");
    expect(store.getState().messages.map((m) => m.id)).toContain(row.id);
  });

  test("a read mark and a move that change the counts say so in the window's live region; a move that fails says nothing", async () => {
    const [first, second] = twoOf(2);
    const store = newStore();
    await store.getState().loadMessages();
    const said = vi.mocked(announce);
    said.mockClear();
    const wasRead = store.getState().messages.find((m) => m.id === first.id)?.isRead;
    store.getState().toggleRead(first.id);
    await store.getState().archive(second.id);

    const w = rig.harness.standin.state.world;
    w.folders = w.folders.filter((f) => f.id !== world.folderOf(ops, "TRASH").id);
    await store.getState().trash(first.id);
    expect(said.mock.calls).toEqual([[wasRead ? "Marked unread" : "Marked read"], ["Archived"]]);
  });

  test("bulk trash moves what it can and counts the rest", async () => {
    world.keepOnly();
    const inOps = [0, 1, 2].map((i) => world.add({ sentAt: minutesAgo(10 + i) }));
    const inAccounts = [3, 4].map((i) => world.add({ sentAt: minutesAgo(10 + i), mailboxId: demoIds.mailboxes.accounts }));
    const trash = world.folderOf(demoIds.mailboxes.accounts, "TRASH");
    const w = rig.harness.standin.state.world;
    w.folders = w.folders.filter((f) => f.id !== trash.id);
    const store = newStore();
    await store.getState().loadMessages();
    store.getState().selectVisible(true);
    await store.getState().bulkMoveToSpecial("TRASH");
    expect(store.getState().error).toBe("2 messages had no trash folder to move to.");
    const opsTrash = world.folderOf(ops, "TRASH").id;
    expect(inOps.map((m) => world.message(m.id).folderId)).toEqual([opsTrash, opsTrash, opsTrash]);
    expect(store.getState().messages.map((m) => m.id).sort()).toEqual(inAccounts.map((m) => m.id).sort());
    expect(store.getState().selectedIds).toEqual([]);
  });
});

test.each([
  ["no answer", new OfflineError(), "Zarim cannot reach the server."],
  ["a refusal", new ApiError(404, "NOT_FOUND", "That folder is gone"), "That folder is gone"],
  ["anything else", null, "Something went wrong."],
])("the mail screens' text for %s", (_case, failure, text) => {
  expect(mailErrorText(failure)).toBe(text);
});
