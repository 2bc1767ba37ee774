import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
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
