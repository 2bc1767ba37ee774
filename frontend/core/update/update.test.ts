import { afterEach, describe, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../desktop/testing/fakeHostBridge.js";
import { checkForUpdate, installUpdate, isNewerVersion, isSkippedUpdate, skipUpdate, clearSkippedUpdate } from "./index.js";

let host: FakeHost | undefined;

function desktop(): FakeHost {
  host = createFakeHost();
  host.install();
  return host;
}

afterEach(() => {
  host?.uninstall();
  host = undefined;
  vi.unstubAllGlobals();
  localStorage.clear();
});

test.each([
  ["0.3.0", "0.2.1", true],
  ["0.2.1", "0.2.1", false],
  ["0.2.1-beta.2", "0.2.1", false],
  ["0.2.2-beta.2", "0.2.1", true],
  ["0.10.0", "0.9.0", true],
  ["0.9.9", "0.10.0", false],
  ["1.0.0", "0.99.99", true],
  ["0.2", "0.2.0", false],
  ["0.2.1+7", "0.2.1", false],
  ["v1.0.0", "0.2.1", false],
  ["0.2.3rc", "0.2.2", true],
  ["0.2.1.9", "0.2.1", false],
])("isNewerVersion(%s, %s) is %s", (a, b, newer) => {
  expect(isNewerVersion(a, b)).toBe(newer);
});

describe("the skipped version", () => {
  test("one version at a time, until cleared", () => {
    skipUpdate("0.3.0");
    expect([isSkippedUpdate("0.3.0"), isSkippedUpdate("0.4.0")]).toEqual([true, false]);
    skipUpdate("0.4.0");
    expect(isSkippedUpdate("0.3.0")).toBe(false);
    clearSkippedUpdate();
    expect(isSkippedUpdate("0.4.0")).toBe(false);
  });

  test("a storage that cannot be read counts as nothing skipped", () => {
    const denied = () => {
      throw new DOMException("denied", "SecurityError");
    };
    vi.stubGlobal("localStorage", { getItem: denied, setItem: denied, removeItem: denied });
    expect(() => skipUpdate("0.3.0")).not.toThrow();
    expect(isSkippedUpdate("0.3.0")).toBe(false);
    expect(() => clearSkippedUpdate()).not.toThrow();
  });
});

describe("checkForUpdate", () => {
  test("outside the desktop shell there is none", async () => {
    await expect(checkForUpdate()).resolves.toEqual({ available: false, version: null });
  });

  test.each([
    ["an update", () => ({ rid: 4, version: "0.3.0", body: null }), { available: true, version: "0.3.0" }],
    ["none", () => null, { available: false, version: null }],
    [
      "a failing check",
      () => {
        throw "Could not fetch a valid release JSON from the remote";
      },
      { available: false, version: null },
    ],
  ])("in the desktop shell, %s", async (_name, check, expected) => {
    desktop().handle("plugin:updater|check", check);
    await expect(checkForUpdate()).resolves.toEqual(expected);
  });
});

describe("installUpdate", () => {
  // An updater that answers the check with an update and plays the given progress messages.
  function updater(messages: unknown[], install: () => unknown = () => null): FakeHost {
    const fake = desktop();
    fake.handle("plugin:updater|check", () => ({ rid: 9, version: "0.3.0" }));
    fake.handle("plugin:updater|download_and_install", ({ onEvent }) => {
      for (const message of messages) fake.callBack(Number(onEvent), message);
      return install();
    });
    fake.handle("plugin:process|restart", () => null);
    return fake;
  }

  test("reports the received share of a known size, then relaunches", async () => {
    const fake = updater([
      { event: "Started", data: { contentLength: 200 } },
      { event: "Progress", data: { chunkLength: 50 } },
      { event: "Progress", data: { chunkLength: 100 } },
      { event: "Progress", data: { chunkLength: 100 } },
      { event: "Progress", data: {} },
      { event: "Finished" },
    ]);
    const shares: (number | null)[] = [];
    await installUpdate((share) => shares.push(share));
    expect(shares).toEqual([0, 0.25, 0.75, 1, 1, 1]);
    expect(fake.calls.map((call) => call.cmd)).toEqual(["plugin:updater|check", "plugin:updater|download_and_install", "plugin:process|restart"]);
    expect(fake.calls[1]?.args).toEqual({ rid: 9, onEvent: expect.any(Number) });
  });

  test("a size that is not known gives no share", async () => {
    updater([{ event: "Started", data: { contentLength: null } }, { event: "Progress", data: { chunkLength: 10 } }, { event: "Finished" }]);
    const shares: (number | null)[] = [];
    await installUpdate((share) => shares.push(share));
    expect(shares).toEqual([0, null, 1]);
  });

  test("outside the desktop shell it fails at once", async () => {
    await expect(installUpdate()).rejects.toThrow(/^Updates install from the desktop app\. Download the latest build instead\.$/);
  });

  test("without an update it fails and installs nothing", async () => {
    const fake = desktop();
    fake.handle("plugin:updater|check", () => null);
    await expect(installUpdate()).rejects.toThrow(/^There is no update to install\.$/);
    expect(fake.calls).toHaveLength(1);
  });

  test("a failed install is the updater's text, and nothing relaunches", async () => {
    const fake = updater([], () => {
      throw "The signature verification failed";
    });
    await expect(installUpdate()).rejects.toThrow(/^The signature verification failed$/);
    expect(fake.calls.map((call) => call.cmd)).not.toContain("plugin:process|restart");
  });
});
