import { beforeEach, describe, expect, test } from "vitest";
import { create } from "zustand";
import { buildMessageSummary } from "../contract/fixtures/index.js";
import type { PanelMessage } from "../windows/index.js";
import { listKey, listQuery, mergeFirstPage, searchQuery } from "./mailLists.js";
import { initialMailState, mailStoreCreator, TOO_LATE_TO_UNDO } from "./mailStore.js";
import type { MailStore } from "./mailTypes.js";
import { fakeContext } from "./testing/fakeContext.js";

let posted: PanelMessage[];
let notified: string[];

function setup(answers: Parameters<typeof fakeContext>[0] = {}) {
  const fake = fakeContext(answers);
  const shell = { postPanelMessage: (m: PanelMessage) => posted.push(m), showNewMailNotice: async () => {}, notify: (m: string) => notified.push(m) };
  return { ...fake, store: create<MailStore>()(mailStoreCreator(fake.context, shell)) };
}

beforeEach(() => {
  posted = [];
  notified = [];
  localStorage.clear();
});

test.each([
  [null, true],
  ["closed", false],
  ["open", true],
  ["CLOSED", true],
])("a fresh page with pelu.rail %s shows all, unified, rail %s", (stored, rail) => {
  if (stored !== null) localStorage.setItem("pelu.rail", stored);
  expect(setup().store.getState()).toMatchObject({ listFilter: "all", unified: true, railOpen: rail });
});

describe("selection", () => {
  test("ticks: twice the same id is no tick; all visible rows in list order", () => {
    const { store } = setup();
    const rows = [buildMessageSummary(), buildMessageSummary()];
    store.setState({ messages: rows });
    store.getState().toggleSelected("x");
    store.getState().toggleSelected("x");
    expect(store.getState().selectedIds).toEqual([]);
    store.getState().selectVisible(true);
    expect(store.getState().selectedIds).toEqual(rows.map((r) => r.id));
  });
});

describe("undoSend", () => {
  const pending = { outboxId: "o1", expiresAt: 0, prefill: { subject: "Quote" } };

  test.each([
    { name: "cancelled", cancel: async () => ({ cancelled: true }), compose: true, notices: [] },
    { name: "too late", cancel: async () => ({ cancelled: false }), compose: false, notices: [TOO_LATE_TO_UNDO] },
    { name: "unreachable", cancel: async () => Promise.reject(new Error("down")), compose: false, notices: [TOO_LATE_TO_UNDO] },
  ])("$name", async ({ cancel, compose, notices }) => {
    const { store } = setup({ cancelSend: cancel });
    store.getState().setPendingSend(pending);
    const undoing = store.getState().undoSend();
    expect(store.getState().pendingSend).toBeNull();
    await undoing;
    expect(store.getState()).toMatchObject({ composeOpen: compose, composePrefill: compose ? pending.prefill : null, error: null });
    expect(notified).toEqual(notices);
  });

  test("without a pending send nothing is asked", async () => {
    const { store, calls } = setup();
    await store.getState().undoSend();
    expect(calls).toEqual([]);
  });
});

describe("list keys and queries", () => {
  const choice = { ...initialMailState };
  test.each([
    [{ unified: false, activeMailboxId: "M", activeFolderId: "F", listFilter: "starred" as const }, "messages:M:F:starred"],
    [{ unified: false, activeMailboxId: "M", activeSpecialUse: "TRASH" as const }, "messages:M:TRASH:all"],
    [{ unified: false }, "messages:none:all:all"],
    [{ activeSpecialUse: "SENT" as const }, "messages:unified:SENT:all"],
    [{ listFilter: "unread" as const }, "messages:unified:inbox:unread"],
  ])("%o is %s", (change, key) => {
    expect(listKey({ ...choice, ...change })).toBe(key);
  });

  test.each([
    [{}, { specialUse: "INBOX", direction: "incoming", limit: 60 }],
    [{ activeSpecialUse: "SENT" as const }, { specialUse: "SENT", limit: 60 }],
    [{ unified: false, activeMailboxId: "M", activeFolderId: "F2" }, { mailboxId: "M", folderId: "F2", limit: 60 }],
    [{ unified: false, activeMailboxId: "M", activeFolderId: "F1", listFilter: "unread" as const }, { direction: "incoming", mailboxId: "M", folderId: "F1", unreadOnly: true, limit: 60 }],
  ])("the first page of %o, the limit after the fields given", (change, query) => {
    const folders = [
      { id: "F1", mailboxId: "M", name: "Inbox", path: "INBOX", specialUse: "INBOX" as const, unreadCount: 0, totalCount: 0 },
      { id: "F2", mailboxId: "M", name: "Work", path: "Work", specialUse: "CUSTOM" as const, unreadCount: 0, totalCount: 0 },
    ];
    expect(Object.entries(listQuery({ ...choice, ...change }, folders))).toEqual(Object.entries(query));
  });

  test("a search asks for its fields in order, the days at local midnight and just before the next, then the limit", () => {
    const query = searchQuery("pallets", { starred: true, from: "karin", since: "2026-05-10", until: "2026-05-11" });
    expect(Object.entries(query)).toEqual([
      ["search", "pallets"],
      ["starredOnly", true],
      ["from", "karin"],
      ["since", new Date(2026, 4, 10).toISOString()],
      ["until", new Date(2026, 4, 11, 23, 59, 59).toISOString()],
      ["limit", 60],
    ]);
  });

  test("an empty first page keeps nothing of the rows on screen", () => {
    expect(mergeFirstPage([], [buildMessageSummary()])).toEqual([]);
  });
});
