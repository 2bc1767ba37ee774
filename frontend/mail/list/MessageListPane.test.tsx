import { act, cleanup, fireEvent, render, renderHook, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { MessageSummary } from "../../core/contract/index.js";
import {
  buildActiveWorkspace,
  buildDigestMailbox,
  buildMailDigest,
  buildMailbox,
  buildMailboxSync,
  buildMessageSummary,
  buildSessionBootstrap,
  buildTag,
} from "../../core/contract/fixtures/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useDigestPoller, useMailStore, useNavigationStore, useWorkStore, type MailState, type NavigationState } from "../../core/stores/index.js";
import { fakeContext } from "../../core/stores/testing/fakeContext.js";
import { demoIds, mailWorld, settle, until } from "../../core/stores/testing/standinStores.js";
import { installStandinWindow, installWindowStores } from "../../core/stores/testing/windowStores.js";
import { bindShortcuts } from "../../shell/shortcuts/index.js";
import { mailKeyCommands } from "../commands/mailKeys.js";
import { MessageListPane } from "./MessageListPane.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";

/** A visibility observer that a test reveals by hand. */
class FakeObserver {
  static live = new Set<FakeObserver>();
  target: Element | null = null;
  constructor(
    readonly callback: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit,
  ) {}
  observe(target: Element) {
    this.target = target;
    FakeObserver.live.add(this);
  }
  disconnect() {
    FakeObserver.live.delete(this);
  }
  static report(isIntersecting: boolean) {
    for (const observer of FakeObserver.live) {
      observer.callback([{ isIntersecting, target: observer.target } as IntersectionObserverEntry], observer as never);
    }
  }
  static reveal() {
    FakeObserver.report(true);
  }
  /** The list scrolled away from its end and back. */
  static approachAgain() {
    FakeObserver.report(false);
    FakeObserver.report(true);
  }
}

// Some tests draw the list over a fake context instead: those on the stand-in install it themselves.
const rig = screenRig({ each: "none" });
beforeEach(() => {
  FakeObserver.live.clear();
  vi.stubGlobal("IntersectionObserver", FakeObserver);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const rows = () => document.querySelectorAll(".message-row");
const rowOf = (subject: string) => screen.getByText(subject).closest(".message-row") as HTMLElement;

describe("against the stand-in", () => {
  beforeEach(async () => {
    await installStandinWindow(rig);
    await act(() => useMailStore.getState().loadMailboxes());
    act(() => useNavigationStore.getState().setView("mail"));
  });

  test("shows the first page and pages on as the end of the list comes near, until the last page", async () => {
    render(<MessageListPane />);
    // Only the rows within reach of the visible part are drawn; older pages are still to come.
    expect(useMailStore.getState().messages.length).toBe(60);
    expect(rows().length).toBeGreaterThan(0);
    expect(rows().length).toBeLessThan(60);
    expect(rows()[0]?.getAttribute("aria-setsize")).toBe("-1");
    expect(document.querySelector(".list-sentinel")).toBeTruthy();
    const [observer] = FakeObserver.live;
    expect(observer?.options.rootMargin).toBe("600px");
    expect(observer?.options.root).toBe(document.querySelector(".message-list"));

    act(() => {
      FakeObserver.reveal();
      FakeObserver.reveal();
    });
    expect(screen.getByText("Loading older messages…")).toBeTruthy();
    await act(() => until(() => !useMailStore.getState().loadingMore, "the second page"));
    expect(rig.callsOf("messages").length).toBe(1);
    expect(useMailStore.getState().messages.length).toBeGreaterThan(60);

    // A view held at the end: the new observer finds the sentinel within reach again.
    act(() => FakeObserver.reveal());
    expect(useMailStore.getState().loadingMore).toBe(false);
    expect(rig.callsOf("messages").length).toBe(1);

    for (let page = 0; page < 10 && useMailStore.getState().nextBefore !== null; page++) {
      act(() => FakeObserver.approachAgain());
      await act(() => until(() => !useMailStore.getState().loadingMore, "a further page"));
    }
    expect(useMailStore.getState().nextBefore).toBeNull();
    expect(rows()[0]?.getAttribute("aria-setsize")).toBe(String(useMailStore.getState().messages.length));
    expect(document.querySelector(".list-sentinel")).toBeNull();
    expect(FakeObserver.live.size).toBe(0);
    // Every page of the demo mailboxes in turn: slow on a loaded machine.
  });

  test("ticks, the select-all box and the bulk bar act on the ticked rows", async () => {
    render(<MessageListPane />);
    const selectAll = screen.getByRole("checkbox", { name: "Select everything in this view" }) as HTMLInputElement;
    const [first, second] = useMailStore.getState().messages as [MessageSummary, MessageSummary];
    fireEvent.click(within(rowOf(first.subject)).getAllByRole("checkbox")[0] as HTMLElement);
    fireEvent.click(within(rowOf(second.subject)).getAllByRole("checkbox")[0] as HTMLElement);
    expect(useMailStore.getState().selectedEmailId).toBeNull();
    expect([selectAll.checked, selectAll.indeterminate]).toEqual([false, true]);
    expect(document.querySelector(".bulk-bar .bulk-count")?.textContent).toBe("2 selected");

    fireEvent.click(screen.getByRole("button", { name: "Archive" }));
    await act(() => until(() => rig.callsOf("moveMessages").length === 1, "the move"));
    expect(rig.callsOf("moveMessages")[0]?.[0]).toEqual([first.id, second.id]);
    expect(screen.queryByText(first.subject)).toBeNull();
    expect(document.querySelector(".bulk-bar")).toBeNull();

    fireEvent.click(selectAll);
    expect([selectAll.checked, selectAll.indeterminate]).toEqual([true, false]);
    fireEvent.click(screen.getByRole("button", { name: "Unread" }));
    expect(useMailStore.getState().messages.every((row) => !row.isRead)).toBe(true);
    expect(rig.callsOf("setRead").at(-1)?.[1]).toBe(false);
  });

  test("the row's own controls act without opening the message; a click opens it", async () => {
    render(<MessageListPane />);
    const message = useMailStore.getState().messages[0] as MessageSummary;
    const row = rowOf(message.subject);
    fireEvent.click(within(row).getByRole("button", { name: message.isStarred ? "Unstar" : "Star" }));
    fireEvent.click(within(row).getByRole("button", { name: /^Mark .* (read|unread)$/ }));
    expect(useMailStore.getState().selectedEmailId).toBeNull();
    expect(useMailStore.getState().messages[0]).toMatchObject({ isStarred: !message.isStarred, isRead: !message.isRead });
    fireEvent.keyDown(row, { key: "Enter" });
    expect(useMailStore.getState().selectedEmailId).toBe(message.id);
    expect(row.classList.contains("is-selected")).toBe(true);
  });

  test("while a row's menu is open the arrows move in the menu, not the selection; closed, they move it again", async () => {
    renderHook(() => bindShortcuts(mailKeyCommands(null), "pelu"));
    render(<MessageListPane />);
    const [first, second] = useMailStore.getState().messages as MessageSummary[];
    const row = rowOf(first?.subject ?? "");
    await act(() => useMailStore.getState().selectMessage(first?.id ?? ""));
    row.focus();
    fireEvent.contextMenu(row);
    const menu = screen.getByRole("menu");
    for (const key of ["ArrowDown", "ArrowDown", "ArrowUp", "End"]) fireEvent.keyDown(document.activeElement ?? document.body, { key });
    expect(menu.contains(document.activeElement)).toBe(true);
    expect(useMailStore.getState().selectedEmailId).toBe(first?.id);

    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    expect(document.activeElement).toBe(row);
    fireEvent.keyDown(row, { key: "ArrowDown" });
    await act(() => until(() => useMailStore.getState().selectedEmailId === second?.id, "the next message"));
  });

  test("a double-click outside the desktop shell keeps the message open in place", async () => {
    render(<MessageListPane />);
    const message = useMailStore.getState().messages[1] as MessageSummary;
    fireEvent.doubleClick(rowOf(message.subject));
    await act(() => until(() => useMailStore.getState().selectedEmailId === message.id, "the message in place"));
  });

  test("the row menu makes a to-do, a reference and moves to the trash", async () => {
    const world = mailWorld(rig);
    const long = "Re: FW: " + "Quote for the Lisbon group".repeat(12);
    const made = world.add({ sentAt: new Date().toISOString(), subject: long, mailboxId: demoIds.mailboxes.ops });
    await act(() => useMailStore.getState().loadMessages());
    render(<MessageListPane />);
    const menuItem = (name: string) => {
      fireEvent.contextMenu(rowOf(long));
      expect(screen.getByRole("menu").querySelector(".context-menu-header")?.textContent).toBe(long);
      fireEvent.click(screen.getByRole("menuitem", { name }));
      expect(screen.queryByRole("menu")).toBeNull();
    };

    menuItem("Task from this email");
    await act(() => until(() => rig.callsOf("createTodo").length === 1, "the to-do"));
    expect(rig.callsOf("createTodo")[0]?.[0]).toMatchObject({ title: long.slice(0, 200), mailboxId: made.mailboxId, sourceEmailId: made.id });

    menuItem("New reference from this email");
    await act(() => until(() => useWorkStore.getState().activeReference !== null, "the new reference"));
    const asked = rig.callsOf("createReference")[0]?.[0] as { title: string; emailIds: string[]; primaryMailboxId: string };
    expect(asked).toEqual({ title: long.slice(8, 148), primaryMailboxId: made.mailboxId, externalIds: [], emailIds: [made.id] });
    expect(useNavigationStore.getState().view).toBe("references");
    expect(useWorkStore.getState().activeReference?.title).toBe(asked.title);

    act(() => useNavigationStore.getState().setView("mail"));
    menuItem("Move to Trash");
    await act(() => until(() => rig.callsOf("moveMessages").length === 1, "the move to the trash"));
    expect(screen.queryByText(long)).toBeNull();
    await settle();
    expect(world.message(made.id).folderId).toBe(world.folderOf(made.mailboxId, "TRASH").id);
  });
});

describe("states, banners and rows", () => {
  const stillIndexing = buildMailbox({ address: "new@x.example", sync: buildMailboxSync({ initialIndexCompletedAt: null, indexedCount: 3, lastSuccessAt: null }) });

  function show({ view = "mail", ...state }: Partial<MailState & NavigationState>, mailboxes = [buildMailbox()]) {
    installWindowStores(fakeContext({ mailboxStats: () => mailboxes }).context);
    useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ role: "MEMBER" }) }) });
    useNavigationStore.setState({ view });
    useMailStore.setState({ mailboxes, ...state });
    return render(<MessageListPane />);
  }
  const card = () => document.querySelector(".state-card h3")?.textContent;

  test.each([
    ["loading", { listLoading: true, error: "ignored" }, undefined],
    ["no read access, even with an error", { unified: false, error: "Boom", activeMailboxId: "locked" }, "No access to this mailbox"],
    ["an error", { error: "Zarim cannot reach the server." }, "Could not load this view"],
    ["an empty search", { view: "search", searchQuery: "lisbon" }, "Nothing matched"],
    ["a mailbox still indexing", { unified: true }, "Syncing this mailbox"],
    ["an empty folder", { unified: true }, "No mail here"],
  ] as const)("%s", async (name, state, title) => {
    const mailboxes = name === "a mailbox still indexing" ? [stillIndexing] : [buildMailbox({ id: "locked", level: "NONE" })];
    show(state, mailboxes);
    if (title === undefined) expect(document.querySelectorAll(".skeleton-row").length).toBe(8);
    else expect(card()).toBe(title);
    if (name === "an error") expect(screen.getByText("Zarim cannot reach the server.")).toBeTruthy();
    await act(() => settle(0));
  });

  test("an error with rows on screen keeps the rows and shows no card", () => {
    show({ messages: [buildMessageSummary()], error: "Boom" });
    expect([rows().length, card()]).toEqual([1, undefined]);
  });

  test("a stalled mailbox shows its banner in the mail view but not in search", async () => {
    const paused = buildMailbox({ address: "paused@x.example", state: "PAUSED", sync: buildMailboxSync({ lastSuccessAt: null }) });
    const { unmount } = show({ unified: true }, [paused, stillIndexing]);
    expect(document.querySelector(".stalled-banner")?.textContent).toBe(
      "paused@x.example is not syncing. Nothing newer will appear until it is fixed.Why",
    );
    expect(document.querySelector(".sync-banner-text")?.textContent).toBe("Syncing — 3 messages");
    fireEvent.click(screen.getByRole("button", { name: "Why" }));
    expect(useNavigationStore.getState().view).toBe("account");
    unmount();
    show({ view: "search", searchQuery: "", searchFilters: { unread: true } }, [paused, stillIndexing]);
    expect(document.querySelector(".stalled-banner, .sync-banner")).toBeNull();
    expect(document.querySelector(".search-active-banner")?.textContent).toBe("Results for filters — not a folderClear search");
    await act(() => settle(0));
  });

  test("mailbox counters reload while a mailbox indexes, again when the digest's sync part changes", async () => {
    const fake = fakeContext({ mailboxStats: () => [stillIndexing] });
    installWindowStores(fake.context);
    useNavigationStore.setState({ view: "mail" });
    useMailStore.setState({ mailboxes: [stillIndexing] });
    render(<MessageListPane />);
    await act(() => settle(0));
    expect(fake.namesCalled()).toEqual(["mailboxStats"]);
    const synced = [buildDigestMailbox()];
    act(() => useDigestPoller.setState({ digest: buildMailDigest({ token: "a", mailboxes: synced }) }));
    await act(() => settle(0));
    expect(fake.namesCalled()).toEqual(["mailboxStats", "mailboxStats"]);
    act(() => useDigestPoller.setState({ digest: buildMailDigest({ token: "b", mailboxes: synced, outbox: { waiting: 5, failed: 0 } }) }));
    await act(() => settle(0));
    expect(fake.namesCalled().length).toBe(2);
  });

  test("a row shows its sender, subject and chips", () => {
    const message = buildMessageSummary({
      fromName: "",
      fromAddress: null,
      subject: "",
      referenceTitle: "LHF-1",
      openTodoCount: 2,
      tags: [buildTag({ name: "Urgent", color: "orange" })],
      replyingNow: "Priya",
      assignedTo: "Jonas",
      mailboxAddress: "ops@x.example",
    });
    show({ unified: true, messages: [message] });
    const row = rows()[0] as HTMLElement;
    expect(row.querySelector(".message-from")?.textContent).toBe("Unknown sender");
    expect(row.querySelector(".message-subject")?.textContent).toBe("(no subject)");
    expect([...row.querySelectorAll(".chip")].map((chip) => [chip.className, chip.textContent])).toEqual([
      ["chip chip-reference", "LHF-1"],
      ["chip chip-todo", "2 open"],
      ["chip tone-orange", "Urgent"],
      ["chip chip-warn", "Priya is replying"],
      ["chip chip-mailbox", "ops@x.example"],
    ]);
    expect(within(row).getByRole("checkbox", { name: "Select Unknown sender" })).toBeTruthy();
  });
});
