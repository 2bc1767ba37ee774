import { afterEach, describe, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "./testing/fakeHostBridge.js";
import { DesktopError, emit, invoke, isDesktop, isWindowMaximized, listen, minimizeWindow, windowLabels } from "./index.js";

let host: FakeHost | undefined;

function desktop(label = "main"): FakeHost {
  host = createFakeHost(label);
  host.install();
  return host;
}

afterEach(() => host?.uninstall());

describe("invoke", () => {
  test("isDesktop follows the bridge", () => {
    expect(isDesktop()).toBe(false);
    desktop();
    expect(isDesktop()).toBe(true);
  });

  test("a host rejection becomes a DesktopError with the host's text", async () => {
    desktop().handle("secure_get", () => {
      throw "the keyring is locked";
    });
    const failure = await invoke("secure_get", { key: "k" }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(DesktopError);
    expect(failure).toMatchObject({ name: "DesktopError", message: "the keyring is locked" });
  });

  test("outside the desktop shell a command rejects without reaching anything", async () => {
    await expect(invoke("connector_running")).rejects.toBeInstanceOf(DesktopError);
  });
});

describe("windows", () => {
  test("window commands address the page's own window unless told otherwise", async () => {
    const fake = desktop("panel-context");
    fake.handle("plugin:window|minimize", () => null);
    await minimizeWindow();
    await minimizeWindow("main");
    expect(fake.calls.map((call) => call.args)).toEqual([{ label: "panel-context" }, { label: "main" }]);
  });

  test.each([
    ["a Boolean", true, true],
    ["anything else", "yes", undefined],
  ])("is_maximized answering %s", async (_name, answer, expected) => {
    desktop().handle("plugin:window|is_maximized", () => answer);
    const result = isWindowMaximized();
    if (expected === undefined) await expect(result).rejects.toThrow();
    else await expect(result).resolves.toBe(expected);
  });

  test("window labels are read from get_all_windows", async () => {
    desktop().handle("plugin:window|get_all_windows", () => ["main", "msg-1"]);
    await expect(windowLabels()).resolves.toEqual(["main", "msg-1"]);
  });
});

describe("events", () => {
  test("in the desktop shell an emitted event reaches listeners until they unlisten", async () => {
    const fake = desktop();
    const heard = vi.fn();
    const unlisten = await listen("zarim:panels", heard);
    await emit("zarim:panels", { kind: "hello" });
    fake.deliver("other", 1);
    unlisten();
    await vi.waitFor(() => expect(fake.calls.at(-1)?.cmd).toBe("plugin:event|unlisten"));
    await emit("zarim:panels", { kind: "late" });
    expect(heard.mock.calls).toEqual([[{ kind: "hello" }]]);
  });

  test("in a browser events travel on a broadcast channel, the sending page included", async () => {
    const heard = vi.fn();
    const unlisten = await listen("zarim:panels", heard);
    await emit("zarim:panels", { kind: "hello" });
    await vi.waitFor(() => expect(heard).toHaveBeenCalledWith({ kind: "hello" }));
    unlisten();
  });
});
