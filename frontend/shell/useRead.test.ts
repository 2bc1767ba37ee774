import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { announceChanges, type ApiClient } from "../core/api/index.js";
import { fakeContext } from "../core/stores/testing/fakeContext.js";
import { routeWindowApi } from "../core/stores/testing/windowApi.js";
import { useRead } from "./useRead.js";

afterEach(cleanup);

/** Reads answered by hand, in any order. */
function answers() {
  const pending: { key: string; settle(outcome: { data: string } | { error: Error }): Promise<void> }[] = [];
  const read = (key: string) => () =>
    new Promise<string>((resolve, reject) => {
      pending.push({
        key,
        settle: (outcome) =>
          act(async () => {
            if ("data" in outcome) resolve(outcome.data);
            else reject(outcome.error);
          }),
      });
    });
  return { pending, read };
}

const shown = (read: { data: unknown; loading: boolean; failed: boolean }) => ({ data: read.data, loading: read.loading, failed: read.failed });

describe("useRead", () => {
  test("loading until the first answer, then its data; a failure is a state of its own", async () => {
    const { pending, read } = answers();
    const { result } = renderHook(() => useRead(read("a"), []));
    expect(shown(result.current)).toEqual({ data: undefined, loading: true, failed: false });
    await pending[0]?.settle({ data: "A" });
    expect(shown(result.current)).toEqual({ data: "A", loading: false, failed: false });

    act(() => result.current.reload());
    expect(shown(result.current)).toEqual({ data: "A", loading: true, failed: false });
    const refusal = new Error("refused");
    await pending[1]?.settle({ error: refusal });
    expect(shown(result.current)).toEqual({ data: "A", loading: false, failed: true });
    expect(result.current.error).toBe(refusal);
  });

  test.each([
    ["an answer", { data: "old" }],
    ["a failure", { error: new Error("old") }],
  ] as const)("%s for keys no longer shown changes nothing, whenever it arrives", async (_case, late) => {
    const { pending, read } = answers();
    const { result, rerender } = renderHook(({ key }) => useRead(read(key), [key]), { initialProps: { key: "first" } });
    rerender({ key: "second" });
    await pending[1]?.settle({ data: "new" });
    await pending[0]?.settle(late);
    expect(pending.map((p) => p.key)).toEqual(["first", "second"]);
    expect(shown(result.current)).toEqual({ data: "new", loading: false, failed: false });
  });

  test("a reload starts its read at once, and only the newest of several counts", async () => {
    const { pending, read } = answers();
    const { result } = renderHook(() => useRead(read("a"), []));
    await pending[0]?.settle({ data: "first" });
    result.current.reload();
    expect(pending).toHaveLength(2);
    act(() => result.current.reload());
    await pending[2]?.settle({ data: "third" });
    await pending[1]?.settle({ error: new Error("second") });
    expect(pending).toHaveLength(3);
    expect(shown(result.current)).toEqual({ data: "third", loading: false, failed: false });
  });
});

describe("reading again after a write", () => {
  /** A read through the client's `payment` operation whose answers are counted. */
  function paymentRead() {
    let answered = 0;
    routeWindowApi(fakeContext({ payment: () => `answer ${(answered += 1)}` }).context.api);
    const read = (api: ApiClient) => api.payment("p1") as Promise<unknown> as Promise<string>;
    return { read, answers: () => answered };
  }

  test.each([
    ["the resource", ["payments/"], 2],
    ["the record itself", ["payments/p1/"], 2],
    ["everything", [""], 2],
    ["another resource", ["members/"], 1],
    ["another record", ["payments/p2/"], 1],
  ] as const)("a change of %s is read again, quietly", async (_case, prefixes, reads) => {
    const { read, answers } = paymentRead();
    const { result } = renderHook(() => useRead(read, []));
    await act(async () => undefined);
    expect(result.current.data).toBe("answer 1");
    await act(async () => announceChanges(prefixes));
    expect(answers()).toBe(reads);
    expect(shown(result.current)).toEqual({ data: `answer ${reads}`, loading: false, failed: false });
  });

  test("several changes told together read once, and none after the screen went away", async () => {
    const { read, answers } = paymentRead();
    const { unmount } = renderHook(() => useRead(read, []));
    await act(async () => undefined);
    await act(async () => {
      announceChanges(["payments/"]);
      announceChanges(["payments/p1/", "approvals/"]);
    });
    expect(answers()).toBe(2);
    unmount();
    announceChanges(["payments/"]);
    await act(async () => undefined);
    expect(answers()).toBe(2);
  });

  test("data kept as it was loaded is never read again after a write, only on reload", async () => {
    const { read, answers } = paymentRead();
    const { result } = renderHook(() => useRead(read, [], { asLoaded: true }));
    await act(async () => undefined);
    await act(async () => announceChanges(["payments/"]));
    expect([answers(), result.current.data]).toEqual([1, "answer 1"]);
    await act(async () => result.current.reload());
    expect([answers(), result.current.data]).toEqual([2, "answer 2"]);
  });

  test("a read through a store follows the changes it names", async () => {
    let count = 0;
    renderHook(() => useRead(() => Promise.resolve((count += 1)), [], { refreshOn: ["modules/"] }));
    await act(async () => announceChanges(["modules"]));
    await act(async () => announceChanges(["members/"]));
    expect(count).toBe(2);
  });
});

describe("failure rules", () => {
  test.each([
    ["show", "show" as const, { data: "A", loading: false, failed: true }],
    ["keep", "keep" as const, { data: "A", loading: false, failed: false }],
    ["counts as empty", { empty: "" }, { data: "", loading: false, failed: false }],
  ])("%s: what a failed read after an answer shows", async (_case, failure, after) => {
    const { pending, read } = answers();
    const { result } = renderHook(() => useRead(read("a"), [], { failure }));
    await pending[0]?.settle({ data: "A" });
    act(() => result.current.reload());
    await pending[1]?.settle({ error: new Error("down") });
    expect(shown(result.current)).toEqual(after);
  });

  test("keep still shows a failure while it has nothing", async () => {
    const { pending, read } = answers();
    const { result } = renderHook(() => useRead(read("a"), [], { failure: "keep" }));
    await pending[0]?.settle({ error: new Error("down") });
    expect(shown(result.current)).toEqual({ data: undefined, loading: false, failed: true });
  });
});
