import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { MessageDetail } from "../../core/contract/index.js";
import { buildMessageDetail } from "../../core/contract/fixtures/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useDigestPoller, useMailStore, useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import type { MailView } from "../../core/windows/index.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { useDetachedPanelStore } from "../../shell/panels/index.js";
import { MainFrame } from "./MainFrame.js";

import { screenRig } from "../../core/stores/testing/screenRig.js";

const outbox = vi.hoisted(() => ({ fails: false }));
// The outbox page, made to fail where a test asks.
vi.mock("../../mail/outbox/index.js", () => ({
  OutboxView: () => {
    if (outbox.fails) throw new Error("The outbox broke");
    return <div className="work-view">Outbox page</div>;
  },
}));

// The realtime subscription and connector supervision have tests of their own.
vi.mock("../../shell/useBackgroundServices.js", () => ({ useBackgroundServices: () => {} }));
// So does the activity notice, which the seeded workspace would show over the frame.
vi.mock("../../work/activity/index.js", () => ({ ActivityNoticeModal: () => null }));

class NoObserver {
  observe() {}
  disconnect() {}
}

const rig = screenRig();
beforeEach(async () => {
  vi.stubGlobal("IntersectionObserver", NoObserver);
});
afterEach(() => {
  cleanup();
  useDigestPoller.getState().stop();
  useDetachedPanelStore.setState({ detached: [] });
  vi.unstubAllGlobals();
});

const show = (view: MailView) => act(() => useNavigationStore.setState({ view }));

describe("MainFrame against the stand-in", () => {
  test("loads the mailboxes, then forces a sync; the mail view shows list, reader and rail", async () => {
    render(<MainFrame />);
    await act(() => until(() => useMailStore.getState().mailboxesLoaded, "the bootstrap load"));
    await act(() => until(() => rig.callsOf("syncMailbox").length > 0, "the forced sync"));
    show("mail");
    expect(document.querySelector(".shell-panes")?.className).toBe("shell-panes");
    expect(document.querySelectorAll(".shell-panes [role=separator]")).toHaveLength(2);
    expect(document.querySelector(".pane-context")).toBeTruthy();

    act(() => useDetachedPanelStore.setState({ detached: ["context"] }));
    expect(document.querySelector(".shell-panes")?.className).toBe("shell-panes no-rail");
    expect(document.querySelectorAll(".shell-panes [role=separator]")).toHaveLength(1);
    expect(document.querySelector(".pane-context")).toBeNull();
  });

  test.each([
    ["settings", false],
    ["account", false],
    ["zarim", false],
    ["outbox", true],
    ["no-such-view" as MailView, true],
  ] as const)("view %s shows the side bar: %s", async (view, sidebar) => {
    render(<MainFrame />);
    show(view);
    expect(!!document.querySelector(".sidebar")).toBe(sidebar);
    expect(document.querySelector(".statusbar")).toBeTruthy();
  });

  test('view "contacts" is the directory\'s people list', async () => {
    render(<MainFrame />);
    show("contacts");
    await until(() => document.querySelector(".work-view .data-table") !== null, "the contacts");
    expect(screen.getByRole("heading", { name: "Contacts" })).toBeTruthy();
    expect(rig.callsOf("contacts")).toHaveLength(1);
  });

  test('view "settings" turns at once into "zarim" with no page', () => {
    render(<MainFrame />);
    act(() => useNavigationStore.setState({ view: "settings", settingsTarget: { page: "mail", detail: null } }));
    expect(useNavigationStore.getState().view).toBe("zarim");
    expect(useNavigationStore.getState().settingsTarget).toBeNull();
  });

  test.each([
    ["OWNER", "Connect your first mailbox"],
    ["MEMBER", "No mailboxes yet"],
  ] as const)("without mailboxes a %s sees %s in the mail views", (role, title) => {
    const session = useSessionStore.getState().bootstrap;
    if (!session?.activeWorkspace) throw new Error("no session");
    useSessionStore.setState({ bootstrap: { ...session, activeWorkspace: { ...session.activeWorkspace, role } } });
    render(<MainFrame />);
    act(() => {
      useMailStore.setState({ mailboxesLoaded: true, mailboxes: [] });
      useNavigationStore.setState({ view: "search" });
    });
    expect(screen.getByRole("heading", { name: title })).toBeTruthy();
  });

  test("a page that fails to draw shows its own failure; the side bar, the tabs and the other pages stay usable", async () => {
    outbox.fails = true;
    vi.spyOn(console, "error").mockImplementation(() => {});
    try {
      render(<MainFrame />);
      show("outbox");
      const failure = screen.getByRole("alert");
      expect(failure.textContent).toContain("This screen could not be shown");
      expect(failure.closest(".shell-work")).toBeTruthy();
      expect([!!document.querySelector(".sidebar"), !!document.querySelector(".statusbar")]).toEqual([true, true]);

      fireEvent.click(screen.getByRole("tab", { name: /Business/ }));
      expect(useManagementStore.getState().workspace).toBe("management");
      act(() => useManagementStore.getState().setWorkspace("mail"));

      show("requests");
      expect(screen.queryByText("This screen could not be shown")).toBeNull();
      outbox.fails = false;
      show("outbox");
      expect(screen.getByText("Outbox page")).toBeTruthy();
    } finally {
      outbox.fails = false;
      vi.mocked(console.error).mockRestore();
    }
  });

  test("the offline banner stands above the screen", () => {
    render(<MainFrame />);
    act(() => {
      useMailStore.setState({ offline: true });
      useNavigationStore.setState({ view: "outbox" });
    });
    expect(document.querySelector(".shell-main > .banner.banner-warn")?.textContent).toContain("You are offline");
  });
});

describe("mail shortcuts", () => {
  const message: MessageDetail = buildMessageDetail({ subject: "Rates" });

  test("typing in compose runs none of them on the message behind: c, an address, Tab, s stars nothing", async () => {
    const toggleStar = vi.fn(() => Promise.resolve());
    const archive = vi.fn(() => Promise.resolve());
    useMailStore.setState({ toggleStar, archive, selectedEmailId: message.id, selectedMessage: message });
    // The dialog's module, fetched ahead so that it opens at once.
    await import("../../mail/compose/index.js");
    render(<MainFrame />);
    fireEvent.keyDown(window, { key: "c" });
    const to = await screen.findByRole("textbox", { name: "To" });
    fireEvent.change(to, { target: { value: "ann@client.example" } });
    fireEvent.keyDown(to, { key: "Tab" });
    // The browser's own Tab step, from To to the Cc link beside it.
    const cc = screen.getByRole("button", { name: "Cc" });
    cc.focus();
    for (const key of ["s", "e"]) fireEvent.keyDown(cc, { key });
    expect([toggleStar.mock.calls.length, archive.mock.calls.length]).toEqual([0, 0]);
    expect(screen.queryByRole("textbox", { name: "Bcc" })).toBeNull();

    act(() => useMailStore.getState().closeCompose());
    fireEvent.keyDown(window, { key: "s" });
    expect(toggleStar.mock.calls).toEqual([[message.id]]);
  }, 20_000);

  test("a key press reaches the bound handler in the mail workspace only", () => {
    const openPalette = vi.fn();
    useNavigationStore.setState({ openPalette });
    render(<MainFrame />);
    fireEvent.keyDown(window, { key: "k", ctrlKey: true });
    expect(openPalette).toHaveBeenCalledWith(true);
  });
});
