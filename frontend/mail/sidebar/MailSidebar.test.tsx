import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { Mailbox } from "../../core/contract/index.js";
import {
  buildActiveWorkspace,
  buildFolder,
  buildMailDigest,
  buildMailbox,
  buildMailboxSync,
  buildMember,
  buildSessionBootstrap,
  buildSuggestion,
  buildTodo,
  buildTodoBuckets,
} from "../../core/contract/fixtures/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useDigestPoller, useMailStore, useNavigationStore, useWorkStore, type MailState } from "../../core/stores/index.js";
import { fakeContext } from "../../core/stores/testing/fakeContext.js";
import { demoIds, settle, until } from "../../core/stores/testing/standinStores.js";
import { installWindowStores } from "../../core/stores/testing/windowStores.js";
import { mailboxStatus, storageFigure } from "./mailboxStatus.js";
import { MailSidebar } from "./MailSidebar.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.unstubAllGlobals();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const indexing = (indexedCount: number, serverTotal?: number, address = "new@x.example"): Mailbox =>
  buildMailbox({
    address,
    displayName: "",
    sync: buildMailboxSync({ initialIndexCompletedAt: null, indexedCount, ...(serverTotal === undefined ? {} : { serverTotal }) }),
  });

describe("mailbox figures", () => {
  test.each([
    ["40 of 41 indexed", 97, indexing(40, 41)],
    ["all indexed, not yet marked complete", 99, indexing(41, 41)],
    ["an unknown total", 0, indexing(40)],
  ])("%s gives %i%%", (_case, percent, mailbox) => {
    expect(mailboxStatus(mailbox)).toMatchObject({ indexing: true, percent });
  });

  test("the storage figure is the fullest mailbox's, rounded; mailboxes missing a figure do not count", () => {
    const quota = (quotaUsedBytes: number | null, quotaLimitBytes: number | null) =>
      buildMailbox({ sync: buildMailboxSync({ quotaUsedBytes, quotaLimitBytes }) });
    expect(storageFigure([quota(1.7e9, 2e9), quota(1e9, 4e9), quota(5e9, 0)])).toBe(85);
    expect(storageFigure([quota(null, 2e9), quota(0, 0)])).toBeNull();
  });
});

describe("counts, flags and entries", () => {
  function show(state: Partial<MailState>, workspace = buildActiveWorkspace({ role: "OWNER" })) {
    const mailboxes = state.mailboxes ?? [];
    const members = [buildMember({ membershipId: workspace.membershipId })];
    installWindowStores(fakeContext({ mailboxStats: () => mailboxes, members: () => members }).context);
    useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: workspace }) });
    useNavigationStore.setState({ view: "mail" });
    useMailStore.setState(state);
    return render(<MailSidebar />);
  }
  const entry = (name: string) => screen.getByText(name).closest("button") as HTMLButtonElement;

  test("badges count the outbox, due to-dos and pending suggestions", async () => {
    show({});
    act(() => {
      useDigestPoller.setState({ digest: buildMailDigest({ outbox: { waiting: 2, failed: 1 } }) });
      useWorkStore.setState({
        buckets: buildTodoBuckets({ overdue: [buildTodo()], waiting: [buildTodo()] }),
        suggestions: [buildSuggestion(), buildSuggestion()],
      });
    });
    expect(entry("Outbox").querySelector(".nav-badge")?.textContent).toBe("3");
    expect(screen.getByRole("button", { name: "Home, 4 waiting" }).querySelector(".nav-badge")?.textContent).toBe("4");
    await act(() => settle(0));
  });

  test("the foot's icon entries are named by their titles, Home's with the count its badge shows", async () => {
    show({});
    const foot = within(document.querySelector(".foot-nav") as HTMLElement);
    const names = () => foot.getAllByRole("button").map((button) => button.getAttribute("aria-label"));
    expect(names()).toEqual(["Home", "Calendar", "Ask Zarim", "Requests", "Account", "Zarim Settings"]);
    act(() => useWorkStore.setState({ buckets: buildTodoBuckets({ today: [buildTodo()] }), suggestions: [buildSuggestion()] }));
    const home = foot.getByRole("button", { name: "Home, 2 waiting" });
    expect(home.getAttribute("aria-label")).toContain(home.querySelector(".nav-badge")?.textContent);
    await act(() => settle(0));
  });

  test("mailbox entries carry their state in classes, titles and flags", async () => {
    const locked = buildMailbox({ address: "locked@x.example", displayName: "Locked", level: "NONE" });
    const reauth = buildMailbox({ address: "me@x.example", displayName: "Me", kind: "PERSONAL", state: "REAUTH_REQUIRED" });
    const failing = buildMailbox({ displayName: "Failing", state: "ERROR", sync: buildMailboxSync({ errorDetail: "Login refused" }) });
    const newOne = indexing(40, 41);
    show({ mailboxes: [locked, reauth, failing, newOne], unified: false, activeMailboxId: newOne.id });
    const flags = (button: HTMLElement) => [...button.querySelectorAll(".mailbox-flag")].map((flag) => [flag.className, flag.getAttribute("title"), flag.textContent]);
    expect([entry("Locked").className, entry("Locked").title]).toEqual([
      "mailbox-row is-locked",
      "locked@x.example — no read access; grant it under Settings → Mailbox permissions",
    ]);
    expect(flags(entry("Locked"))).toEqual([["mailbox-flag", "No read access", ""]]);
    expect([entry("Me").className, flags(entry("Me"))]).toEqual(["mailbox-row is-stopped", [["mailbox-flag warn", "Needs reconnecting", ""]]]);
    expect(flags(entry("Failing"))).toEqual([["mailbox-flag warn", "Login refused", ""]]);
    const fresh = entry("new@x.example");
    expect([fresh.className, fresh.title, fresh.getAttribute("aria-busy")]).toEqual([
      "mailbox-row is-active is-indexing",
      "new@x.example — indexing, 97%",
      "true",
    ]);
    expect(flags(fresh)).toEqual([["mailbox-flag info", "Still indexing", "97%"]]);
    await act(() => settle(0));
  });

  test("the footer shows three indexing mailboxes and a high storage figure", async () => {
    const five = [indexing(1200, 5000, "a@x"), indexing(3, undefined, "b@x"), indexing(1, 2, "c@x"), indexing(1, 2, "d@x"), indexing(1, 2, "e@x")];
    const full = buildMailbox({ sync: buildMailboxSync({ quotaUsedBytes: 1.7e9, quotaLimitBytes: 2e9 }) });
    show({ mailboxes: [...five, full] });
    const rows = [...document.querySelectorAll(".sync-foot-row")];
    expect(rows.map((row) => [row.getAttribute("title"), row.textContent])).toEqual([
      ["a@x — 1,200 of 5,000 messages indexed", "a1,200 / 5,000 · 24%"],
      ["b@x — 3 messages indexed", "b3"],
      ["c@x — 1 of 2 messages indexed", "c1 / 2 · 50%"],
      ["How full the mail server says this account is", "Server storage 85%"],
    ]);
    expect(rows[1]?.querySelector<HTMLElement>(".sync-foot-track > span")?.style.width).toBe("8%");
    expect(rows[3]?.className).toBe("sync-foot-row sync-foot-quota is-high");
    await act(() => settle(0));
  });

  test.each([
    ["an owner", true, true, buildActiveWorkspace({ role: "OWNER", capabilities: [] })],
    ["a member with the right to connect", true, false, buildActiveWorkspace({ role: "MEMBER", capabilities: ["mailbox.connect"] })],
    ["a member who may grant mailboxes", false, true, buildActiveWorkspace({ role: "MEMBER", capabilities: ["mailbox.grant"] })],
    ["a plain member", false, false, buildActiveWorkspace({ role: "MEMBER", capabilities: [] })],
  ])("%s: connect mailbox %s, workspace settings %s", async (_case, connect, settings, workspace) => {
    show({}, workspace);
    expect(screen.queryByText("Connect mailbox") !== null).toBe(connect);
    expect(screen.queryByRole("button", { name: "Zarim Settings" }) !== null).toBe(settings);
    await act(() => settle(0));
  });

  test("the folder tree and the special strip follow the active mailbox's folders", async () => {
    const mailbox = buildMailbox();
    const folders = ["INBOX", "SENT", "DRAFTS", "TRASH", "SPAM"].map((use) =>
      buildFolder({ mailboxId: mailbox.id, path: use, name: use, specialUse: use as never }),
    );
    folders.push(buildFolder({ mailboxId: mailbox.id, path: "INBOX/Clients", name: "Clients", specialUse: "CUSTOM" }));
    show({ mailboxes: [mailbox], unified: false, activeMailboxId: mailbox.id, folders, activeSpecialUse: "SPAM" });
    expect(document.querySelector(".sidebar-section-count")?.textContent).toBe("2");
    const strip = document.querySelector(".special-strip") as HTMLElement;
    expect([...strip.querySelectorAll("button")].map((b) => [b.getAttribute("aria-label"), b.className])).toEqual([
      ["Junk", "fav-icon is-active"],
      ["Trash", "fav-icon"],
    ]);
    await act(() => settle(0));
  });

  test("the get-started card counts its steps and goes for good when dismissed", async () => {
    show({ mailboxes: [buildMailbox()] });
    act(() => useWorkStore.setState({ buckets: buildTodoBuckets({ today: [], waiting: [buildTodo()] }) }));
    expect(document.querySelector(".get-started-progress")?.textContent).toBe("1 of 4");
    expect([...document.querySelectorAll(".get-started li button")].map((b) => b.className)).toEqual(["is-done", "", "", ""]);
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(document.querySelector(".get-started")).toBeNull();
    expect(localStorage.getItem("pelu.getstarted.dismissed")).toBe("1");
    cleanup();
    show({});
    expect(document.querySelector(".get-started")).toBeNull();
    await act(() => settle(0));
  });
});

describe("against the stand-in", () => {
  const rig = screenRig();
  beforeEach(async () => {
    await act(() => useMailStore.getState().loadMailboxes());
  });

  const world = () => rig.harness.standin.state.world;

  test("the mailbox menu syncs the mailbox and shows its unread mail", async () => {
    render(<MailSidebar />);
    fireEvent.contextMenu(screen.getByText("Operations"));
    expect(screen.getByRole("menu").querySelector(".context-menu-header")?.textContent).toBe("ops@lindqvisthale.example");
    fireEvent.click(screen.getByRole("menuitem", { name: "Send & receive" }));
    await act(() => until(() => rig.callsOf("mailboxStats").length > 0, "the refresh after the sync"));
    expect(rig.callsOf("syncMailbox")).toEqual([[demoIds.mailboxes.ops]]);

    fireEvent.contextMenu(screen.getByText("Operations"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Show unread only" }));
    await act(() => until(() => useMailStore.getState().listFilter === "unread", "the unread list"));
    expect(useMailStore.getState()).toMatchObject({ activeMailboxId: demoIds.mailboxes.ops, unified: false });
    expect(useNavigationStore.getState().view).toBe("mail");
  });

  test("the all-inboxes menu counts the mailboxes and syncs them all", async () => {
    render(<MailSidebar />);
    const count = useMailStore.getState().mailboxes.length;
    fireEvent.contextMenu(screen.getByText("All inboxes"));
    expect(screen.getByRole("menu").querySelector(".context-menu-header")?.textContent).toBe(`All inboxes · ${count} mailboxes`);
    fireEvent.click(screen.getByRole("menuitem", { name: "Send & receive all" }));
    await act(() => until(() => rig.callsOf("mailboxStats").length > 0, "the refresh after the syncs"));
    expect(rig.callsOf("syncMailbox").length).toBe(count);
  });

  test("making, renaming and deleting from the folder tree change the folders on the server and in the tree at once", async () => {
    await act(() => useMailStore.getState().selectMailbox(demoIds.mailboxes.ops));
    await until(() => useMailStore.getState().folders.length > 0, "the folders");
    await answered(rig, "the folders");
    render(<MailSidebar />);
    const inTree = (path: string) => screen.queryByTitle(path) !== null;
    const confirm = vi.fn((_text: string) => true);
    vi.stubGlobal("confirm", confirm);
    /** Answers the name dialog: its question, the name it started from, and the name typed in its place. */
    const answer = async (name: string) => {
      const dialog = await screen.findByRole("dialog");
      const field = within(dialog).getByLabelText("Folder name") as HTMLInputElement;
      const asked = [dialog.querySelector("h2")?.textContent, field.value];
      fireEvent.change(field, { target: { value: name } });
      fireEvent.click(within(dialog).getByRole("button", { name: "Save" }));
      return asked;
    };
    // Each command waits for its first poll, 1.2 s after the request, in real time.
    const command = async (title: string, item: string, polls: number, name?: string) => {
      fireEvent.contextMenu(screen.getByTitle(title));
      fireEvent.click(within(screen.getByRole("menu")).getByRole("menuitem", { name: item }));
      const asked = name === undefined ? null : await answer(name);
      await until(() => rig.callsOf("folderOperation").length === polls, "the poll");
      await answered(rig, "the poll");
      return asked;
    };

    fireEvent.click(screen.getByRole("button", { name: "Expand" }));
    expect(await command("Inbox/Claims", "Rename", 1, "Claims 2025")).toEqual(["Rename this folder to", "Claims"]);
    expect(world().folders.some((folder) => folder.path === "Inbox/Claims 2025")).toBe(true);
    await act(() => until(() => inTree("Inbox/Claims 2025"), "the renamed folder in the tree"));
    expect(inTree("Inbox/Claims")).toBe(false);

    await command("Inbox/Customs", "Delete folder", 2);
    expect(confirm.mock.calls[0]?.[0]).toMatch(/^Delete "Customs" from the mail server\?/);
    expect(world().folders.some((folder) => folder.path === "Inbox/Customs")).toBe(false);
    await act(() => until(() => !inTree("Inbox/Customs"), "the deleted folder gone from the tree"));

    fireEvent.click(screen.getByRole("button", { name: "New folder" }));
    expect(await answer("Tenders")).toEqual(["Name for the new folder", ""]);
    await act(() => until(() => inTree("Tenders"), "the new folder in the tree"));
    const refreshedAfter = () => {
      const names = rig.calls.map((call) => call.name);
      const polls = names.flatMap((name, i) => (name === "folderOperation" ? [i] : []));
      return polls.every((poll, n) => names.slice(poll, polls[n + 1]).includes("mailboxStats"));
    };
    await act(() => until(refreshedAfter, "a refresh after each poll"));
  });
});
