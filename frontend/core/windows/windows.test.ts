import { afterEach, describe, expect, test, vi } from "vitest";
import { applyTheme } from "../appearance/theme.js";
import { createFakeHost, type FakeHost } from "../desktop/testing/fakeHostBridge.js";
import { parseMessageFragment, parsePanelFragment } from "./fragments.js";
import { onPanelMessage, panelBusName, postPanelMessage, readPanelEnvelope } from "./panelBus.js";
import { openMessageWindow, openPanelWindow } from "./windowOperations.js";

const id = "0b9e7d5c-3a1f-4e2d-8c6b-5a4f3e2d1c0b";
let host: FakeHost | undefined;

afterEach(() => {
  host?.uninstall();
  host = undefined;
  vi.useRealTimers();
});

test.each([
  ["#panel=context", "context", null],
  ["#panel=Context", null, null],
  ["#panel=rail", null, null],
  ["#panel=context/x", null, null],
  [`#msg=${id}`, null, id],
  [`#msg=${id.toUpperCase()}`, null, null],
  [`#msg=${id.slice(1)}`, null, null],
  [`#msg=${id}&x`, null, null],
])("the fragment %s", (hash, panel, message) => {
  expect(parsePanelFragment(hash)).toBe(panel);
  expect(parseMessageFragment(hash)).toBe(message);
});

describe("envelopes", () => {
  test.each([
    ["another page's selection", { source: "other", message: { kind: "selection", emailId: null } }, { kind: "selection", emailId: null }],
    ["this page's own message", { source: "me", message: { kind: "hello" } }, null],
    ["no envelope", { kind: "hello" }, null],
    ["an unknown kind", { source: "other", message: { kind: "reload" } }, null],
    ["a selection with a number", { source: "other", message: { kind: "selection", emailId: 7 } }, null],
    ["a view that is not a view", { source: "other", message: { kind: "view", view: "admin" } }, null],
    ["an unknown panel", { source: "other", message: { kind: "attach", panel: "rail" } }, null],
  ])("%s", (_case, payload, read) => {
    expect(readPanelEnvelope(payload, "me")).toEqual(read);
  });

  test("over the shell's bus a window hears the others but never itself; an early unsubscribe still holds", async () => {
    host = createFakeHost();
    host.install();
    const heard: unknown[] = [];
    const stop = onPanelMessage((message) => heard.push(message));
    const early = onPanelMessage((message) => heard.push(["early", message]));
    early();
    await vi.waitFor(() => expect(host?.calls.filter((c) => c.cmd === "plugin:event|listen")).toHaveLength(2));
    postPanelMessage({ kind: "work-changed" });
    host.deliver(panelBusName, { source: "other-page", message: { kind: "work-changed" } });
    await vi.waitFor(() => expect(heard).toEqual([{ kind: "work-changed" }]));
    stop();
  });
});

describe("window operations", () => {
  test("a panel window the shell creates only after 1.5 s counts as not opened", async () => {
    vi.useFakeTimers();
    host = createFakeHost();
    host.install();
    host.handle("plugin:window|get_all_windows", () => ["main"]);
    host.handle("plugin:webview|create_webview_window", () => new Promise((resolve) => setTimeout(resolve, 2_000)));
    const opened = openPanelWindow("context", () => {});
    await vi.advanceTimersByTimeAsync(1_600);
    await expect(opened).resolves.toBe(false);
  });

  test("an open panel window is focused, a new one is watched until it is destroyed", async () => {
    host = createFakeHost();
    host.install();
    let labels = ["main", "panel-context"];
    host.handle("plugin:window|get_all_windows", () => labels);
    host.handle("plugin:window|set_focus", () => null);
    host.handle("plugin:webview|create_webview_window", () => null);
    await expect(openPanelWindow("context", () => {})).resolves.toBe(true);
    expect(host.calls.map((c) => c.cmd)).toContain("plugin:window|set_focus");

    labels = ["main"];
    const destroyed = vi.fn();
    await expect(openPanelWindow("context", destroyed)).resolves.toBe(true);
    const created = host.calls.find((c) => c.cmd === "plugin:webview|create_webview_window");
    expect(created?.args.options).toMatchObject({ label: "panel-context", url: "/#panel=context", title: "Assistant — Zarim", width: 460, height: 900, theme: "light" });
    host.deliver("zarim://destroyed", { label: "panel-other" });
    host.deliver("zarim://destroyed", { label: "panel-context" });
    host.deliver("zarim://destroyed", { label: "panel-context" });
    expect(destroyed).toHaveBeenCalledTimes(1);
  });

  test("a message window's title bar takes the theme the pages are in", async () => {
    const fake = createFakeHost();
    host = fake;
    fake.install();
    fake.handle("plugin:webview|create_webview_window", () => null);
    for (const theme of ["dark", "light"] as const) {
      applyTheme(theme);
      await expect(openMessageWindow(id, "Invoice")).resolves.toBe(true);
      expect(fake.calls.filter((c) => c.cmd === "plugin:webview|create_webview_window").at(-1)?.args.options).toMatchObject({ title: "Invoice", theme });
    }
  });

  test("outside the desktop shell no window opens", async () => {
    await expect(openMessageWindow(id, "")).resolves.toBe(false);
    await expect(openPanelWindow("context", () => {})).resolves.toBe(false);
  });
});
