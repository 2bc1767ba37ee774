import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { create } from "zustand";
import { createNoticeStore, type NoticeStore } from "./noticeStore.js";
import { installRejectionHandler, OFFLINE_NOTICE } from "./rejectionHandler.js";

const freshStore = () => create<NoticeStore>()(createNoticeStore);

describe("NoticeStore", () => {
  test("the same text five times is one notice counted five times", () => {
    const store = freshStore();
    for (let i = 0; i < 5; i++) store.getState().push(" Saved failed ", i === 0 ? "bad" : "warn");
    expect(store.getState().notices).toEqual([{ id: "n1", message: "Saved failed", tone: "bad", count: 5 }]);
  });

  test("five different texts leave the last four, and ids are never reused", () => {
    const store = freshStore();
    for (const text of ["a", "b", "c", "d", "e"]) store.getState().push(text);
    store.getState().dismiss("n5");
    store.getState().push("f", "warn");
    expect(store.getState().notices.map((n) => [n.id, n.message, n.tone])).toEqual([
      ["n2", "b", "bad"],
      ["n3", "c", "bad"],
      ["n4", "d", "bad"],
      ["n6", "f", "warn"],
    ]);
  });

  test.each([
    ["400 characters keep their first 300", "x".repeat(400), "x".repeat(300)],
    ["an emoji across the cut is left out whole", "x".repeat(299) + "\u{1F600}", "x".repeat(299)],
    ["spaces only add nothing", "   ", null],
  ])("%s", (_name, text, expected) => {
    const store = freshStore();
    store.getState().push(text);
    expect(store.getState().notices.map((n) => n.message)).toEqual(expected === null ? [] : [expected]);
  });
});

describe("installRejectionHandler", () => {
  const push = vi.fn();
  let uninstall: () => void;

  beforeEach(() => {
    push.mockReset();
    uninstall = installRejectionHandler(push);
  });
  afterEach(() => {
    uninstall();
    vi.restoreAllMocks();
  });

  const named = (name: string, message: string) => Object.assign(new Error(message), { name });

  test.each<[string, unknown, unknown[] | null]>([
    ["an ApiError is a bad notice with its message", named("ApiError", "No access"), ["No access", "bad"]],
    ["an OfflineError is the offline warning", named("OfflineError", "timeout"), [OFFLINE_NOTICE, "warn"]],
    ["any other error is only logged", new TypeError("boom"), null],
    ["a plain object named ApiError is only logged", { name: "ApiError", message: "x" }, null],
  ])("%s", (_name, reason, notice) => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const event = new Event("unhandledrejection", { cancelable: true }) as PromiseRejectionEvent;
    Object.defineProperty(event, "reason", { value: reason });
    window.dispatchEvent(event);
    expect(push.mock.calls).toEqual(notice ? [notice] : []);
    expect(event.defaultPrevented).toBe(notice !== null);
    expect(log.mock.calls).toEqual(notice ? [] : [["unhandled rejection", reason]]);
  });
});
