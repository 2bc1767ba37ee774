import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { createStore, type StoreApi } from "zustand";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { useMailStore } from "../../core/stores/index.js";
import { createDetachedPanelStore, DETACH_ERROR, type DetachedPanelStore } from "./detachedPanelStore.js";

// A desktop shell with a list of open windows: creating a window adds its label after `createDelay`
// ms, closing one removes it and tells every page that it is gone.
function windowShell(createDelay = 0) {
  const host: FakeHost = createFakeHost();
  const labels = ["main"];
  const created: string[] = [];
  host.handle("plugin:window|get_all_windows", () => [...labels]);
  host.handle("plugin:window|set_focus", () => null);
  host.handle("plugin:webview|create_webview_window", ({ options }) => {
    const { label } = options as { label: string };
    created.push(label);
    const add = () => labels.push(label);
    if (createDelay === 0) return add();
    return new Promise((resolve) => setTimeout(() => resolve(add()), createDelay));
  });
  host.handle("plugin:window|close", ({ label }) => {
    labels.splice(labels.indexOf(String(label)), 1);
    host.deliver("zarim://destroyed", { label });
    return null;
  });
  host.install();
  return {
    host,
    labels,
    created,
    /** The window goes away without the page closing it, as by the system frame. */
    vanish(label: string) {
      labels.splice(labels.indexOf(label), 1);
    },
  };
}

let shell: ReturnType<typeof windowShell> | undefined;
let store: StoreApi<DetachedPanelStore>;

beforeEach(() => {
  store = createStore<DetachedPanelStore>()(createDetachedPanelStore);
  useMailStore.getState().setRailOpen(false);
});

afterEach(() => {
  shell?.host.uninstall();
  shell = undefined;
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("detaching", () => {
  test("opens one window for two detaches, records it and leaves the rail alone until it docks", async () => {
    shell = windowShell();
    await Promise.all([store.getState().detach("context"), store.getState().detach("context")]);
    await store.getState().detach("context");
    expect(shell.created).toEqual(["panel-context"]);
    expect(store.getState()).toMatchObject({ detached: ["context"], error: null });
    expect(useMailStore.getState().railOpen).toBe(false);
  });

  test("a window that already exists is focused and recorded", async () => {
    shell = windowShell();
    shell.labels.push("panel-context");
    await store.getState().detach("context");
    expect(shell.created).toEqual([]);
    expect(shell.host.calls.some((call) => call.cmd === "plugin:window|set_focus" && call.args.label === "panel-context")).toBe(true);
    expect(store.getState().detached).toEqual(["context"]);
  });

  test("outside the desktop shell the panel stays docked with the error, and a later detach clears it", async () => {
    await store.getState().detach("context");
    expect(store.getState()).toMatchObject({ detached: [], error: DETACH_ERROR });
    shell = windowShell();
    await store.getState().detach("context");
    expect(store.getState()).toMatchObject({ detached: ["context"], error: null });
  });

  test("a window created only after 1.5 s leaves the panel docked and its destruction unwatched", async () => {
    vi.useFakeTimers();
    shell = windowShell(2_000);
    const detaching = store.getState().detach("context");
    await vi.advanceTimersByTimeAsync(2_100);
    await detaching;
    expect(store.getState()).toMatchObject({ detached: [], error: DETACH_ERROR });
    expect(shell.labels).toContain("panel-context");
    expect(shell.host.calls.filter((call) => call.cmd === "plugin:event|listen")).toEqual([]);
  });
});

describe("docking", () => {
  test("the shell's destroyed event docks the panel and opens the rail", async () => {
    shell = windowShell();
    await store.getState().detach("context");
    shell.host.deliver("zarim://destroyed", { label: "panel-context" });
    expect(store.getState().detached).toEqual([]);
    expect(useMailStore.getState().railOpen).toBe(true);
  });

  test("attach closes the window; the destroyed event that follows changes nothing more", async () => {
    shell = windowShell();
    await store.getState().detach("context");
    store.setState({ error: "left over" });
    const setRailOpen = vi.spyOn(useMailStore.getState(), "setRailOpen");
    await store.getState().attach("context");
    expect(shell.labels).toEqual(["main"]);
    expect(store.getState()).toMatchObject({ detached: [], error: null });
    expect(setRailOpen.mock.calls).toEqual([[true]]);
  });

  test("markAttached of a docked panel does nothing", () => {
    store.getState().markAttached("context");
    expect(useMailStore.getState().railOpen).toBe(false);
  });
});

describe("reconcile", () => {
  test.each([
    { name: "a window that is gone is forgotten", vanish: true, detached: [] as string[], railOpen: true },
    { name: "a window that is still open is kept", vanish: false, detached: ["context"], railOpen: false },
  ])("$name", async ({ vanish, detached, railOpen }) => {
    shell = windowShell();
    await store.getState().detach("context");
    if (vanish) shell.vanish("panel-context");
    await store.getState().reconcile();
    expect(store.getState().detached).toEqual(detached);
    expect(useMailStore.getState().railOpen).toBe(railOpen);
  });

  test("with nothing detached it asks the shell nothing", async () => {
    shell = windowShell();
    await store.getState().reconcile();
    expect(shell.host.calls).toEqual([]);
  });
});
