import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { applyTheme } from "../core/appearance/theme.js";
import { createFakeHost } from "../core/desktop/testing/fakeHostBridge.js";
import { useNoticeStore } from "../core/notices/noticeStore.js";
import { startApplication } from "./startApplication.js";

const root = document.documentElement;
// The mounted application, unmounted after each test: work it still has scheduled would otherwise
// run once the test environment is gone, and so would the loads it starts.
let mounted: Root | null = null;

beforeEach(() => {
  document.body.innerHTML = '<div id="root"></div>';
  localStorage.setItem("pelu.theme", "dark");
  localStorage.setItem("pelu.zoom", "1.2");
  vi.stubGlobal("fetch", () => new Promise(() => {}));
});

afterEach(async () => {
  act(() => mounted?.unmount());
  mounted = null;
  // What the start loads behind the first screen lands before the environment goes.
  await Promise.all([import("../core/stores/sessionResets.js"), import("./frame/MainFrame.js")]);
  localStorage.clear();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

test("theme, zoom and language are in place before the root mounts inside the application boundary", async () => {
  const seen: unknown[] = [];
  // The session read answers at once here, so the root waits for it and the boot screen is never drawn.
  let bootScreen = false;
  const watch = new MutationObserver(() => (bootScreen ||= document.querySelector(".boot-logo") !== null));
  watch.observe(document.getElementById("root") as HTMLElement, { childList: true, subtree: true });
  await act(async () => {
    mounted = await startApplication(async () => {
      seen.push(root.getAttribute("data-theme"), root.style.getPropertyValue("zoom"), document.getElementById("root")?.childElementCount);
    });
  });
  expect(seen).toEqual(["dark", "1.2", 0]);
  expect(root.classList.contains("theme-switching")).toBe(false);
  // Nothing is stored, so the sign-in form shows without waiting for the backend's configuration.
  await vi.waitFor(() => expect(document.querySelector("#root > .app-viewport .centered-screen .auth-card form")).not.toBeNull());
  watch.disconnect();
  expect(bootScreen).toBe(false);
});

test("a language that fails to load is logged and the start goes on; unhandled API failures become notices", async () => {
  const log = vi.spyOn(console, "error").mockImplementation(() => {});
  const failure = new Error("catalogue 404");
  await act(async () => {
    mounted = await startApplication(() => Promise.reject(failure));
  });
  expect(log).toHaveBeenCalledWith("the language catalogue did not load", failure);
  expect(document.querySelector(".app-viewport")).not.toBeNull();

  const event = new Event("unhandledrejection", { cancelable: true });
  Object.defineProperty(event, "reason", { value: Object.assign(new Error("No access"), { name: "ApiError" }) });
  act(() => {
    window.dispatchEvent(event);
  });
  expect(useNoticeStore.getState().notices.map((n) => n.message)).toEqual(["No access"]);
});

test("in the desktop shell every theme applied, the first and each later one, goes to the shell for the windows' title bars", async () => {
  const host = createFakeHost("msg-1");
  host.install();
  try {
    await act(async () => {
      mounted = await startApplication(async () => {});
    });
    act(() => applyTheme("light", true));
    const shared = () => host.calls.filter((c) => c.cmd === "plugin:event|emit" && c.args.event === "zarim://theme").map((c) => c.args.payload);
    await vi.waitFor(() => expect(shared().slice(0, 1)).toEqual(["dark"]));
    await vi.waitFor(() => expect(shared().at(-1)).toBe("light"));
  } finally {
    host.uninstall();
  }
});
