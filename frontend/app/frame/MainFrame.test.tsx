import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { useDigestPoller, useMailStore, useNavigationStore, type MailView } from "../../core/stores/index.js";
import { startStoreRig, until, type StoreRig } from "../../core/stores/testing/standinStores.js";
import { installStandinWindow } from "../../core/stores/testing/windowStores.js";
import { useDetachedPanelStore } from "../../shell/panels/index.js";
import { MainFrame } from "./MainFrame.js";

vi.mock("../../core/api/index.js", async (original) =>
  (await import("../../core/stores/testing/windowApi.js")).windowApiModule(original),
);

// The realtime subscription and connector supervision have tests of their own.
vi.mock("../../shell/useBackgroundServices.js", () => ({ useBackgroundServices: () => {} }));

class NoObserver {
  observe() {}
  disconnect() {}
}

let rig: StoreRig;
beforeAll(async () => {
  rig = await startStoreRig();
});
afterAll(() => rig.close());
beforeEach(async () => {
  vi.stubGlobal("IntersectionObserver", NoObserver);
  await installStandinWindow(rig);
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
  test("a key press reaches the bound handler in the mail workspace only", () => {
    const openPalette = vi.fn();
    useNavigationStore.setState({ openPalette });
    render(<MainFrame />);
    fireEvent.keyDown(window, { key: "k", ctrlKey: true });
    expect(openPalette).toHaveBeenCalledWith(true);
  });
});
