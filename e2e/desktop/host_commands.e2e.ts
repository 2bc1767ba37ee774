import { afterAll, afterEach, beforeAll, expect, test } from "vitest";
import { automationHostBinary } from "../support/paths.js";
import { childrenOf, isAlive, waitFor } from "../support/processes.js";
import { WebKitDriver, type DesktopSession } from "../support/webkit_driver.js";
import { listWindows, waitForWindow } from "../support/x11.js";

const invoke = "return window.__ZARIM_IPC__.invoke(arguments[0], arguments[1]);";
const hostName = "zarim-e2e";

let driver: WebKitDriver;
let session: DesktopSession | undefined;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  driver = await WebKitDriver.start();
});

afterEach(async () => {
  await session?.end().catch(() => undefined);
  session = undefined;
  // A host left running by a failed case would hold the next session's windows.
  const pid = driver.pid;
  if (pid !== undefined) for (const host of childrenOf(pid, hostName)) process.kill(host, "SIGKILL");
});

afterAll(() => {
  driver.stop();
});

function hostPid(): number {
  const pid = driver.pid;
  const [host] = pid === undefined ? [] : childrenOf(pid, hostName);
  if (host === undefined) throw new Error("the host process was not found");
  return host;
}

test("a text stored by a page is read back after the host restarts", async () => {
  const key = `e2e.${Date.now()}`;
  const value = "session \u{1F600} text";
  session = await driver.open(automationHostBinary);
  expect(await session.execute(invoke, "secure_set", { key, value })).toBeNull();
  await expect(session.execute(invoke, "secure_set", { key })).rejects.toThrow(
    "invalid args `value` for command `secure_set`: command secure_set missing required key value",
  );
  const first = hostPid();
  await session.end();
  session = undefined;
  expect(await waitFor(() => !isAlive(first), 10_000)).toBe(true);

  session = await driver.open(automationHostBinary);
  expect(hostPid()).not.toBe(first);
  expect(await session.execute(invoke, "secure_get", { key })).toBe(value);
  expect(await session.execute(invoke, "secure_delete", { key })).toBeNull();
  expect(await session.execute(invoke, "secure_get", { key })).toBeNull();
});

test("closing the main window kills the connector and closes panel windows, not message windows", async () => {
  session = await driver.open(automationHostBinary);
  const host = hostPid();
  const started = { apiUrl: "https://api.example.test/v1", key: "worker-key", device: "Linux desktop" };
  expect(await session.execute(invoke, "start_connector", started)).toBeNull();
  expect(await session.execute(invoke, "connector_running", {})).toBe(true);
  let connector = 0;
  expect(await waitFor(() => (connector = childrenOf(host, "pelu-connector")[0] ?? 0) > 0, 5_000)).toBe(true);

  for (const [label, title] of [
    ["panel-context", "e2e panel window"],
    ["msg-1", "e2e message window"],
  ] as const) {
    const options = { label, title, url: "index.html", width: 400, height: 300 };
    expect(await session.execute(invoke, "plugin:webview|create_webview_window", { options })).toBeNull();
    await waitForWindow(title);
  }

  // The main page goes with its window, so its call gets no answer: fire and forget.
  await session.execute("window.__ZARIM_IPC__.invoke('plugin:window|close'); return null;");
  expect(await waitFor(() => !isAlive(connector), 5_000)).toBe(true);
  expect(await waitFor(() => !listWindows().some((w) => w.title === "e2e panel window"), 5_000)).toBe(true);
  expect(listWindows().some((w) => w.title === "e2e message window")).toBe(true);
  expect(isAlive(host)).toBe(true);
});
