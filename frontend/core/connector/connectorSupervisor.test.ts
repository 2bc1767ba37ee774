import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { ConnectorSession } from "../contract/index.js";
import { createFakeHost, type FakeHost } from "../desktop/testing/fakeHostBridge.js";
import { ConnectorSupervisor, connectorDeviceLabel } from "./index.js";

const connectorSession = vi.hoisted(() => vi.fn<(device: string) => Promise<ConnectorSession>>());
vi.mock("../api/index.js", () => ({ apiClient: { connectorSession } }));

const MINUTE = 60_000;
const apiBase = "https://127.0.0.1:8443/functions/v1/api";

let host: FakeHost;
let running: boolean;
let supervisor: ConnectorSupervisor | undefined;

function sessionValidFor(ms: number, key = "worker-key"): ConnectorSession {
  return { key, expiresAt: new Date(Date.now() + ms).toISOString() };
}

const commands = () => host.calls.map((call) => call.cmd);

// Lets the awaited host and backend answers of a tick come in, without moving the clock.
const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers({ now: new Date("2025-03-01T08:00:00.000Z") });
  vi.stubGlobal("navigator", { userAgent: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15" });
  host = createFakeHost();
  running = false;
  host.handle("start_connector", () => {
    running = true;
    return null;
  });
  host.handle("stop_connector", () => {
    running = false;
    return null;
  });
  host.handle("connector_running", () => running);
  host.install();
  connectorSession.mockReset().mockImplementation(async () => sessionValidFor(2 * 60 * MINUTE));
});

afterEach(() => {
  supervisor?.stop();
  supervisor = undefined;
  host.uninstall();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("the connector supervisor", () => {
  test("its first tick starts a connector with a new session and the API base", async () => {
    supervisor = new ConnectorSupervisor();
    await settle();
    expect(connectorSession.mock.calls).toEqual([["Linux desktop"]]);
    expect(host.calls).toEqual([{ cmd: "start_connector", args: { apiUrl: apiBase, key: "worker-key", device: "Linux desktop" } }]);
  });

  test("while the connector runs with a valid key a tick only asks the host", async () => {
    supervisor = new ConnectorSupervisor();
    await settle();
    await vi.advanceTimersByTimeAsync(30_000);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(commands()).toEqual(["start_connector", "connector_running", "connector_running"]);
    expect(connectorSession).toHaveBeenCalledTimes(1);
  });

  test("a key within 30 minutes of its expiry is renewed at the next check", async () => {
    connectorSession.mockResolvedValueOnce(sessionValidFor(31 * MINUTE, "first")).mockResolvedValueOnce(sessionValidFor(60 * MINUTE, "second"));
    supervisor = new ConnectorSupervisor();
    await settle();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(commands()).toEqual(["start_connector", "connector_running"]);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(commands()).toEqual(["start_connector", "connector_running", "start_connector"]);
    expect(host.calls.at(-1)?.args).toMatchObject({ key: "second" });
  });

  test("with 20 minutes left the first check after the start asks for a new session", async () => {
    connectorSession.mockResolvedValueOnce(sessionValidFor(20 * MINUTE));
    supervisor = new ConnectorSupervisor();
    await settle();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(commands()).toEqual(["start_connector", "start_connector"]);
    expect(connectorSession).toHaveBeenCalledTimes(2);
  });

  test("a connector that has exited is replaced at the next check", async () => {
    supervisor = new ConnectorSupervisor();
    await settle();
    running = false;
    await vi.advanceTimersByTimeAsync(30_000);
    expect(commands()).toEqual(["start_connector", "connector_running", "start_connector"]);
  });

  test.each([
    ["a refused session", () => connectorSession.mockRejectedValue(new Error("Forbidden"))],
    [
      "a failing start",
      () =>
        host.handle("start_connector", () => {
          throw "the connector program is missing";
        }),
    ],
  ])("after %s it tries again every 60 s until one succeeds", async (_name, fail) => {
    fail();
    supervisor = new ConnectorSupervisor();
    await settle();
    const attempts = () => connectorSession.mock.calls.length;
    expect(attempts()).toBe(1);
    await vi.advanceTimersByTimeAsync(59_999);
    expect(attempts()).toBe(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(attempts()).toBe(2);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(attempts()).toBe(3);

    connectorSession.mockReset().mockImplementation(async () => sessionValidFor(2 * 60 * MINUTE));
    host.handle("start_connector", () => {
      running = true;
      return null;
    });
    await vi.advanceTimersByTimeAsync(60_000);
    expect(running).toBe(true);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(commands().at(-1)).toBe("connector_running");
  });

  test("a failing running check counts as stopped, so a new connector starts", async () => {
    supervisor = new ConnectorSupervisor();
    await settle();
    host.handle("connector_running", () => {
      throw "state unreadable";
    });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(commands()).toEqual(["start_connector", "connector_running", "start_connector"]);
  });

  test("stop ends the timer and stops the connector it started", async () => {
    supervisor = new ConnectorSupervisor();
    await settle();
    supervisor.stop();
    await settle();
    await vi.advanceTimersByTimeAsync(10 * MINUTE);
    expect(commands()).toEqual(["start_connector", "stop_connector"]);
  });

  test("a stop while the session is asked starts nothing and schedules nothing", async () => {
    let answer: (session: ConnectorSession) => void = () => {};
    connectorSession.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    supervisor = new ConnectorSupervisor();
    await settle();
    supervisor.stop();
    answer(sessionValidFor(60 * MINUTE));
    await vi.advanceTimersByTimeAsync(10 * MINUTE);
    expect(host.calls).toEqual([]);
    expect(connectorSession).toHaveBeenCalledTimes(1);
  });

  test("a stop while the host starts the connector stops that connector", async () => {
    let started: () => void = () => {};
    host.handle("start_connector", () => new Promise<null>((resolve) => (started = () => resolve(null))));
    supervisor = new ConnectorSupervisor();
    await settle();
    supervisor.stop();
    started();
    await vi.advanceTimersByTimeAsync(10 * MINUTE);
    expect(commands()).toEqual(["start_connector", "stop_connector"]);
  });

  test("a supervisor that never started a connector sends nothing at stop", async () => {
    connectorSession.mockRejectedValue(new Error("offline"));
    supervisor = new ConnectorSupervisor();
    await settle();
    supervisor.stop();
    await vi.advanceTimersByTimeAsync(10 * MINUTE);
    expect(host.calls).toEqual([]);
  });

  test("outside the desktop shell it sends no host command and asks no session", async () => {
    host.uninstall();
    const invoked = vi.fn();
    // A bridge appearing later must not be reached either.
    supervisor = new ConnectorSupervisor();
    host.install();
    host.bridge.invoke = invoked;
    await vi.advanceTimersByTimeAsync(10 * MINUTE);
    supervisor.stop();
    expect(invoked).not.toHaveBeenCalled();
    expect(connectorSession).not.toHaveBeenCalled();
  });
});

test.each([
  ["Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36", "Windows desktop"],
  ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_4) AppleWebKit/605.1.15", "macOS desktop"],
  ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15", "Linux desktop"],
])("the device label of %s is %s", (userAgent, label) => {
  vi.stubGlobal("navigator", { userAgent });
  expect(connectorDeviceLabel()).toBe(label);
});
