import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { ApiError } from "../core/api/index.js";
import { useNoticeStore } from "../core/notices/noticeStore.js";
import { useWrite } from "./useWrite.js";

afterEach(() => {
  cleanup();
  useNoticeStore.getState().clear();
});

describe("useWrite", () => {
  test("a second run while one runs writes nothing, and the mark shows which runs", async () => {
    const { result } = renderHook(() => useWrite<string>());
    let finish: (value: string) => void = () => undefined;
    let writes = 0;
    const write = () =>
      new Promise<string>((resolve) => {
        writes += 1;
        finish = resolve;
      });
    let first: Promise<unknown> = Promise.resolve();
    let second: Promise<unknown> = Promise.resolve();
    act(() => {
      first = result.current.run("save", write);
      second = result.current.run("save", write);
    });
    expect(result.current.running).toBe("save");
    await expect(second).resolves.toEqual({ done: false });
    await act(async () => finish("ok"));
    await expect(first).resolves.toEqual({ done: true, value: "ok" });
    expect([writes, result.current.running]).toEqual([1, null]);
  });

  test.each([
    ["the server's own text", new ApiError(422, "VALIDATION_FAILED", "Name: at most 80 characters"), {}, "Name: at most 80 characters"],
    ["the fallback when it has none", new Error(""), { fallback: "Could not save the name" }, "Could not save the name"],
  ] as const)("a failure shows %s where the screen puts it", async (_case, failure, options, text) => {
    const { result } = renderHook(() => useWrite());
    await act(async () => {
      await expect(result.current.run(true, () => Promise.reject(failure), options)).resolves.toEqual({ done: false, failure, text });
    });
    expect(result.current.error).toBe(text);
    await act(async () => void (await result.current.run(true, () => Promise.resolve(1))));
    expect(result.current.error).toBeNull();
  });

  test("a failure meant for the window's notices goes there, and goes with the screen that raised it", async () => {
    useNoticeStore.getState().push("Raised elsewhere");
    const { result, unmount } = renderHook(() => useWrite());
    await act(async () => void (await result.current.run(true, () => Promise.reject(new Error("Offline")), { notice: true })));
    expect([result.current.error, useNoticeStore.getState().notices.map((n) => n.message)]).toEqual([null, ["Raised elsewhere", "Offline"]]);
    unmount();
    expect(useNoticeStore.getState().notices.map((n) => n.message)).toEqual(["Raised elsewhere"]);
  });
});
