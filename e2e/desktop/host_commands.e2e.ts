import { afterEach, expect, test } from "vitest";
import { hostWalk } from "../support/desktopSignIn.js";
import { childrenOf, isAlive, waitFor } from "../support/processes.js";
import type { DriverSession } from "../support/webdriver.js";
import { listWindows, waitForWindow } from "../support/x11.js";

const walk = hostWalk();

afterEach(() => walk.close());

async function openHost(): Promise<DriverSession> {
  const session = await walk.open();
  const ready = await waitFor(() => hostPids().length === 1, 10_000);
  expect(ready, "one host process under this test's driver").toBe(true);
  return session;
}

// Hosts started by this test's WebKitWebDriver.
function hostPids(): number[] {
  return childrenOf(process.pid, "WebKitWebDriver").flatMap((driver) => childrenOf(driver, "zarim-e2e"));
}

test("a text stored by a page is read back after the host restarts", async () => {
  const key = `e2e.${Date.now()}`;
  const value = "session \u{1F600} text";
  let host = await openHost();
  const [first = 0] = hostPids();
  expect(await host.invoke("secure_set", { key, value })).toEqual({ ok: true, value: null });
  expect(await host.invoke("secure_set", { key })).toEqual({
    ok: false,
    value: "invalid args `value` for command `secure_set`: command secure_set missing required key value",
  });
  await walk.close();
  expect(await waitFor(() => !isAlive(first), 10_000)).toBe(true);

  host = await openHost();
  expect(hostPids()).not.toContain(first);
  expect(await host.invoke("secure_get", { key })).toEqual({ ok: true, value });
  expect(await host.invoke("secure_delete", { key })).toEqual({ ok: true, value: null });
  expect(await host.invoke("secure_get", { key })).toEqual({ ok: true, value: null });
});

test("closing the main window kills the connector and closes panel windows, not message windows", async () => {
  const host = await openHost();
  const [hostPid = 0] = hostPids();
  const started = { apiUrl: "https://api.example.test/v1", key: "worker-key", device: "Linux desktop" };
  expect(await host.invoke("start_connector", started)).toEqual({ ok: true, value: null });
  expect(await host.invoke("connector_running")).toEqual({ ok: true, value: true });
  let connector = 0;
  expect(await waitFor(() => (connector = childrenOf(hostPid, "pelu-connector")[0] ?? 0) > 0, 5_000)).toBe(true);

  for (const [label, title] of [
    ["panel-context", "e2e panel window"],
    ["msg-1", "e2e message window"],
  ] as const) {
    const options = { label, title, url: "index.html", width: 400, height: 300 };
    expect(await host.invoke("plugin:webview|create_webview_window", { options })).toEqual({ ok: true, value: null });
    await waitForWindow(title);
  }

  // The main page goes with its window: the close starts after this script has answered.
  await host.execute("setTimeout(() => window.__ZARIM_IPC__.invoke('plugin:window|close'), 100); return null;");
  expect(await waitFor(() => !isAlive(connector), 5_000)).toBe(true);
  expect(await waitFor(() => !listWindows().some((w) => w.title === "e2e panel window"), 5_000)).toBe(true);
  expect(listWindows().some((w) => w.title === "e2e message window")).toBe(true);
  expect(isAlive(hostPid)).toBe(true);
  process.kill(hostPid, "SIGKILL");
});
