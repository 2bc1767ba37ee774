import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { buildActiveWorkspace, buildClientPolicy, buildSessionBootstrap, buildUser } from "../core/contract/fixtures/index.js";
import { createFakeHost, type FakeHost } from "../core/desktop/testing/fakeHostBridge.js";
import { initialSessionState, useSessionStore, type SessionState } from "../core/session/index.js";
import { useManagementStore } from "../core/stores/index.js";
import { MainLayout } from "./MainLayout.js";
import { RootRouter } from "./RootRouter.js";
import { chooseRootScreen } from "./rootScreen.js";

vi.mock("../core/session/selfCheck.js", () => ({ runSelfCheck: () => new Promise(() => {}) }));

const none = { panel: null, messageId: null };
const ready = (bootstrap = buildSessionBootstrap()): Pick<SessionState, "status" | "error" | "bootstrap"> => ({
  status: "ready",
  error: null,
  bootstrap,
});
const mustChange = buildSessionBootstrap({ user: buildUser({ mustChangePassword: true }) });
const updateRequired = (bootstrap = buildSessionBootstrap()) => ({ ...bootstrap, clientPolicy: buildClientPolicy({ updateRequired: true }) });

describe("chooseRootScreen", () => {
  test.each([
    ["the first check runs", { status: "booting", error: null, bootstrap: null }, none, "boot"],
    ["the first check failed on the server", { status: "booting", error: "Database away", bootstrap: null }, none, "boot_failed"],
    ["a signed-out panel window", { status: "signed_out", error: null, bootstrap: null }, { panel: "context", messageId: null }, "sign_in"],
    ["a locked window", { status: "locked", error: null, bootstrap: mustChange }, none, "locked"],
    ["a password to change before an update", { ...ready(updateRequired(mustChange)) }, none, "change_password"],
    ["no workspace before an update", { status: "no_workspace", error: null, bootstrap: updateRequired({ ...buildSessionBootstrap(), workspaces: [], activeWorkspace: null }) }, none, "no_workspace"],
    ["an update before the chooser", ready(updateRequired({ ...buildSessionBootstrap(), activeWorkspace: null })), none, "update_required"],
    ["no active workspace in a message window", ready({ ...buildSessionBootstrap(), activeWorkspace: null }), { panel: null, messageId: "m" }, "chooser"],
    ["a detached panel", ready(), { panel: "context", messageId: null }, "panel"],
    ["a popped-out message", ready(), { panel: null, messageId: "00000000-0000-4000-8000-000000000001" }, "message"],
    ["anything else", ready(), none, "main"],
  ] as const)("%s", (_case, session, fragment, expected) => {
    expect(chooseRootScreen(session, fragment)).toBe(expected);
  });
});

describe("RootRouter", () => {
  let host: FakeHost | undefined;
  const initialize = vi.fn(async () => undefined);

  beforeEach(() => {
    useSessionStore.setState({ ...initialSessionState, status: "signed_out", initialize });
  });

  afterEach(() => {
    cleanup();
    host?.uninstall();
    host = undefined;
    location.hash = "";
  });

  test.each([
    ["main", 1],
    ["panel-context", 0],
  ])("in the window %s the sign-in screen has %i title bars", (label, bars) => {
    host = createFakeHost(label);
    host.handle("plugin:window|is_maximized", () => false);
    host.install();
    location.hash = "#panel=context";
    render(<RootRouter />);
    expect(screen.getByRole("heading").textContent).toBe("Welcome back");
    expect(document.querySelectorAll(".titlebar")).toHaveLength(bars);
  });

  test("starts the session once however often it mounts, and follows the store", async () => {
    const first = render(<RootRouter />);
    first.unmount();
    render(<RootRouter />);
    expect(initialize).toHaveBeenCalledTimes(1);
    act(() => useSessionStore.setState({ status: "locked", lockReason: "never" }));
    expect(screen.getByRole("heading").textContent).toBe("Connection required");
    act(() => useSessionStore.setState({ status: "ready", bootstrap: buildSessionBootstrap() }));
    await waitFor(() => expect(document.querySelectorAll(".workspace-pane")).toHaveLength(1));
    expect(document.querySelector(".titlebar, .auth-card")).toBeNull();
  });

  test.each([
    ["with the management module", ["management" as const], 1],
    ["without it", [], 0],
  ])("Ctrl+Shift+M on any screen %s toggles the workspace %i times", async (_case, modules, toggles) => {
    const saved = useManagementStore.getState();
    const toggleWorkspace = vi.fn();
    useManagementStore.setState({ toggleWorkspace });
    useSessionStore.setState({ status: "locked", lockReason: "never", bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ modules }) }) });
    render(<RootRouter />);
    const event = new KeyboardEvent("keydown", { key: "M", ctrlKey: true, shiftKey: true, cancelable: true });
    window.dispatchEvent(event);
    // The workspace store arrives with the key's first use.
    await import("../core/stores/managementStore.js");
    await Promise.resolve();
    useManagementStore.setState(saved, true);
    expect([toggleWorkspace.mock.calls.length, event.defaultPrevented]).toEqual([toggles, toggles > 0]);
  });

  test("a required update shows the update-required screen with the policy's versions, then the layout with its notice", async () => {
    const policy = buildClientPolicy({ updateRequired: true, minSupportedVersion: "0.3.0", latestVersion: "0.3.4", severity: "FORCED" });
    useSessionStore.setState({ status: "ready", bootstrap: buildSessionBootstrap({ clientPolicy: policy }) });
    render(<RootRouter />);
    expect((await screen.findByRole("heading")).textContent).toBe("Zarim needs an update");
    expect(document.querySelector(".update-required")?.textContent).toContain("Update to 0.3.4 to carry on.");
    act(() => useSessionStore.setState({ bootstrap: buildSessionBootstrap({ clientPolicy: { ...policy, updateRequired: false } }) }));
    expect(document.querySelector(".update-required")).toBeNull();
    await waitFor(() => expect(document.querySelector(".update-strip")?.textContent).toContain("Zarim 0.3.4 is available."));
  });
});

describe("MainLayout", () => {
  afterEach(() => {
    cleanup();
    useManagementStore.getState().reset();
  });

  test.each([
    ["with the management module", ["management" as const], 2],
    ["without it", [], 1],
  ])("%s, the Business pane mounts on first use and is then only hidden", (_case, modules, panes) => {
    useSessionStore.setState({ ...initialSessionState, status: "ready", bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ modules }) }) });
    render(<MainLayout />);
    expect(document.querySelectorAll(".workspace-pane")).toHaveLength(1);
    act(() => useManagementStore.setState({ workspace: "management", everOpened: true }));
    act(() => useManagementStore.setState({ workspace: "mail" }));
    const shown = [...document.querySelectorAll(".workspace-pane")].map((pane) => pane.className);
    expect(shown).toEqual(["workspace-pane", "workspace-pane is-hidden"].slice(0, panes));
  });
});
