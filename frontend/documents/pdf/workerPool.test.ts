import { afterEach, describe, expect, test, vi } from "vitest";
import { workerPool, workWatch } from "./workerPool.js";

/** A pool of numbered fake workers, with the ones it ended. */
function pool() {
  let started = 0;
  const ended: number[] = [];
  const workers = workerPool(
    () => ++started,
    (worker) => ended.push(worker),
    (worker) => !ended.includes(worker),
  );
  return { workers, ended };
}

describe("the renderer's workers", () => {
  test("openings share one worker, which stays once they are closed", () => {
    const { workers, ended } = pool();
    const first = workers.take();
    const second = workers.take();
    expect([first.worker, second.worker]).toEqual([1, 1]);
    workers.giveBack(first, false);
    workers.giveBack(second, false);
    expect(ended).toEqual([]);
    expect(workers.take().worker).toBe(1);
  });

  test.each([
    ["alone on it, its worker ends at once", false, [1]],
    ["beside another, its worker ends with that one", true, []],
  ])("an opening that stalls its worker hands the next a fresh one; %s", (_, shared, endedAtOnce) => {
    const { workers, ended } = pool();
    const heavy = workers.take();
    const other = shared ? workers.take() : null;
    workers.giveBack(heavy, true);
    expect(ended).toEqual(endedAtOnce);
    const next = workers.take();
    expect(next.worker).toBe(2);
    if (other) workers.giveBack(other, false);
    expect(ended).toEqual([1]);
    workers.giveBack(next, false);
    expect(ended).toEqual([1]);
  });
});

describe("the watch on an opening's work", () => {
  afterEach(() => vi.useRealTimers());

  test("work that ends in time is answered; work that runs on fails past the bound and gives the worker up once", async () => {
    vi.useFakeTimers();
    const gaveUp = vi.fn();
    const watch = workWatch(15_000, 2_000, () => new Error("too heavy"), gaveUp);
    await expect(watch.run(Promise.resolve("page"))).resolves.toBe("page");
    expect(watch.stalled()).toBe(false);

    const never = new Promise<never>(() => undefined);
    const first = watch.run(never);
    const second = watch.run(never);
    const failures = Promise.allSettled([first, second]);
    await vi.advanceTimersByTimeAsync(1_999);
    expect(watch.stalled()).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(watch.stalled()).toBe(true);
    await vi.advanceTimersByTimeAsync(13_000);
    expect((await failures).map((settled) => settled.status === "rejected" && String(settled.reason))).toEqual(["Error: too heavy", "Error: too heavy"]);
    expect(gaveUp).toHaveBeenCalledTimes(1);
    expect(watch.stalled()).toBe(false);
  });
});
