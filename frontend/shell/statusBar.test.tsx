import { useReachability } from "../core/connection/reachability.js";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { buildFolder, buildMailbox, buildMailboxSync, buildMessageSummary, buildSuggestion, buildTodo, buildTodoBuckets } from "../core/contract/fixtures/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../core/stores/index.js";
import { useDetachedPanelStore } from "./panels/index.js";
import { StatusBar } from "./StatusBar.js";

const saved = { navigation: useNavigationStore.getState(), mail: useMailStore.getState(), work: useWorkStore.getState(), panels: useDetachedPanelStore.getState() };
const setView = vi.fn();
const setRailOpen = vi.fn();

beforeEach(() => {
  useNavigationStore.setState({ setView });
  useMailStore.setState({ messages: [], mailboxes: [], syncing: false, offline: false, railOpen: true, setRailOpen });
  useWorkStore.setState({ buckets: null, suggestions: [] });
});

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  useNavigationStore.setState(saved.navigation, true);
  useMailStore.setState(saved.mail, true);
  useWorkStore.setState(saved.work, true);
  useDetachedPanelStore.setState(saved.panels, true);
  localStorage.clear();
});

const dock = vi.fn(() => Promise.resolve());
const renderBar = (contextDetached = false) => {
  useDetachedPanelStore.setState({ detached: contextDetached ? ["context"] : [], attach: dock });
  return render(<StatusBar />);
};
const parts = () => [...(document.querySelector(".statusbar")?.children ?? [])].map((node) => node.textContent);
const toggle = () => document.querySelector(".statusbar-toggle") as HTMLElement;

describe("StatusBar", () => {
  test("a quiet state shows only the counts, Connected, the toggle and the zoom", () => {
    renderBar();
    expect(parts()).toEqual(["Items: 0", "Unread: 0", "Open: 0", "", "Connected", "", "", "100%"]);
  });

  describe("items: the list's size by its folders' counts, not the pages loaded", () => {
    const a = "00000000-0000-4000-8000-00000000000a";
    const b = "00000000-0000-4000-8000-00000000000b";
    const allFolders = [
      buildFolder({ id: "00000000-0000-4000-8000-0000000000a1", mailboxId: a, specialUse: "INBOX", totalCount: 1_000, unreadCount: 40 }),
      buildFolder({ id: "00000000-0000-4000-8000-0000000000b1", mailboxId: b, specialUse: "INBOX", totalCount: 877, unreadCount: 2 }),
      buildFolder({ id: "00000000-0000-4000-8000-0000000000b2", mailboxId: b, specialUse: "SENT", totalCount: 15, unreadCount: 0 }),
      buildFolder({ id: "00000000-0000-4000-8000-0000000000b3", mailboxId: b, specialUse: "CUSTOM", totalCount: 30, unreadCount: 0 }),
    ];
    const loaded = Array.from({ length: 9 }, () => buildMessageSummary());
    const unified = { unified: true, activeMailboxId: null, activeFolderId: null, activeSpecialUse: null };
    test.each([
      ["all inboxes", { ...unified, listFilter: "all" }, "mail", "Items: 1,877"],
      ["all inboxes, unread", { ...unified, listFilter: "unread" }, "mail", "Items: 42"],
      ["one mailbox's sent folder", { unified: false, activeMailboxId: b, activeFolderId: null, activeSpecialUse: "SENT", listFilter: "all" }, "mail", "Items: 15"],
      ["a folder of its own", { unified: false, activeMailboxId: b, activeFolderId: allFolders[3]?.id, activeSpecialUse: null, listFilter: "all" }, "mail", "Items: 30"],
      ["one mailbox's inbox", { unified: false, activeMailboxId: a, activeFolderId: allFolders[0]?.id, activeSpecialUse: null, listFilter: "all" }, "mail", "Items: 1,000"],
      ["the starred filter, which the folders cannot count", { ...unified, listFilter: "starred" }, "mail", "Items: 9"],
      ["a search", { ...unified, listFilter: "all" }, "search", "Items: 9"],
    ] as const)("%s", (_case, choice, view, items) => {
      useNavigationStore.setState({ view });
      useMailStore.setState({ ...choice, allFolders, messages: loaded });
      renderBar();
      expect(parts()[0]).toBe(items);
    });

    test("a list whose folders count fewer than are loaded shows what is loaded", () => {
      useMailStore.setState({ ...unified, listFilter: "unread", allFolders, messages: Array.from({ length: 60 }, () => buildMessageSummary()) });
      renderBar();
      expect(parts()[0]).toBe("Items: 60");
    });
  });

  test("counts: items grouped, unread and open not; waiting to-dos are not open", () => {
    const messages = Array.from({ length: 12_345 }, (_, i) => buildMessageSummary({ isRead: i >= 1_234 }));
    const todos = (n: number) => Array.from({ length: n }, () => buildTodo());
    useMailStore.setState({ messages });
    useWorkStore.setState({ buckets: buildTodoBuckets({ overdue: todos(1), today: todos(2), upcoming: todos(3), noDate: todos(1_000), waiting: todos(7) }) });
    renderBar();
    expect(parts().slice(0, 3)).toEqual(["Items: 12,345", "Unread: 1234", "Open: 1006"]);
  });

  test("suggestions show a link to the review screen", () => {
    useWorkStore.setState({ suggestions: [buildSuggestion(), buildSuggestion()] });
    renderBar();
    fireEvent.click(screen.getByRole("button", { name: "2 to review" }));
    expect(setView).toHaveBeenCalledWith("suggestions");
  });

  test.each([
    [1, "Indexing 1 mailbox"],
    [2, "Indexing 2 mailboxes"],
  ])("%i mailboxes still indexing read %s; finished and unsynced ones do not count", (count, text) => {
    const indexing = Array.from({ length: count }, () => buildMailbox({ sync: buildMailboxSync({ initialIndexCompletedAt: null }) }));
    const done = buildMailbox({ sync: buildMailboxSync({ initialIndexCompletedAt: "2025-01-01T00:00:00.000Z" }) });
    useMailStore.setState({ mailboxes: [...indexing, done, buildMailbox({ sync: null })] });
    renderBar();
    expect(parts()).toContain(text);
  });

  test("syncing and offline states", () => {
    useMailStore.setState({ syncing: true, offline: true });
    renderBar();
    expect(screen.getByRole("status").textContent).toBe("Checking for new mail…");
    expect(document.querySelector(".statusbar-state.is-offline")?.textContent).toBe("Offline");
  });

  test("requests that get no answer make it Offline before the mail has reloaded", () => {
    useReachability.setState({ unreachable: true });
    renderBar();
    expect(document.querySelector(".statusbar-state")?.textContent).toBe("Offline");
    act(() => useReachability.setState({ unreachable: false }));
    expect(document.querySelector(".statusbar-state.is-online")?.textContent).toBe("Connected");
  });

  test.each([
    ["the rail open", true, false, "statusbar-toggle is-on", "Hide the details panel", false],
    ["the rail hidden", false, false, "statusbar-toggle", "Show the details panel", true],
    ["the panel detached", true, true, "statusbar-toggle", "Bring the details panel back into this window", null],
  ])("with %s the toggle reads and acts", (_case, railOpen, detached, className, title, opens) => {
    act(() => useMailStore.setState({ railOpen }));
    renderBar(detached);
    expect([toggle().className, toggle().title, toggle().getAttribute("aria-pressed")]).toEqual([className, title, String(className.includes("is-on"))]);
    fireEvent.click(toggle());
    if (opens === null) expect([dock.mock.calls.length, setRailOpen.mock.calls.length]).toEqual([1, 0]);
    else expect(setRailOpen.mock.calls).toEqual([[opens]]);
  });
});
