import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../desktop/testing/fakeHostBridge.js";

let host: FakeHost;

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
  host = createFakeHost();
  host.handle("plugin:notification|is_permission_granted", () => true);
  host.handle("plugin:notification|notify", () => null);
  host.install();
});
afterEach(() => host.uninstall());

const shown = () => host.calls.filter((c) => c.cmd === "plugin:notification|notify").map((c) => c.args.options);

test.each([
  { stored: null, newMail: true },
  { stored: "1", newMail: true },
  { stored: "0", newMail: false },
  { stored: "true", newMail: false },
])("with the new-mail preference $stored, new-mail notices show: $newMail; the others always do", async ({ stored, newMail }) => {
  if (stored !== null) localStorage.setItem("pelu.pref.notify_new_mail", stored);
  const { showNewMailNotice, showSystemNotice } = await import("./systemNotices.js");
  await showNewMailNotice("Ana Ruiz", "");
  await showSystemNotice("Payment approved", "INV-7");
  expect(shown()).toEqual([...(newMail ? [{ title: "Ana Ruiz", body: "(no subject)" }] : []), { title: "Payment approved", body: "INV-7" }]);
});

test("a refusal holds for the page: the permission is asked once", async () => {
  host.handle("plugin:notification|is_permission_granted", () => false);
  vi.stubGlobal("Notification", Object.assign(function Notification() {}, { permission: "default", requestPermission: vi.fn(async () => "denied") }));
  const { ensureNoticePermission, showSystemNotice } = await import("./systemNotices.js");
  await showSystemNotice("a", "b");
  await expect(ensureNoticePermission()).resolves.toBe(false);
  expect(host.calls.filter((c) => c.cmd === "plugin:notification|is_permission_granted")).toHaveLength(1);
  expect(shown()).toEqual([]);
  vi.unstubAllGlobals();
});
