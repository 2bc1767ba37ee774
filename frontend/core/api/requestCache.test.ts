import { describe, expect, test, vi } from "vitest";
import { createRequestCache } from "./requestCache.js";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const flush = () => new Promise<void>((r) => setTimeout(r, 0));

function setup() {
  let clock = 1_000_000;
  const cache = createRequestCache(() => clock);
  let calls = 0;
  const loader = vi.fn(() => Promise.resolve(++calls));
  return { cache, loader, advance: (ms: number) => (clock += ms) };
}

describe("RequestCache ages", () => {
  test.each([
    { age: 29_999, result: 1, requests: 1, name: "fresh just below 30 s" },
    { age: 30_000, result: 1, requests: 2, name: "stale at 30 s: old result, one background load" },
    { age: 599_999, result: 1, requests: 2, name: "stale just below 10 min" },
    { age: 600_000, result: 2, requests: 2, name: "foreground load at 10 min" },
  ])("$name", async ({ age, result, requests }) => {
    const { cache, loader, advance } = setup();
    await cache.read("k", loader);
    advance(age);
    await expect(cache.read("k", loader)).resolves.toBe(result);
    expect(loader).toHaveBeenCalledTimes(requests);
  });

  test("a stale read during a background reload starts no second one, then the new result is fresh", async () => {
    const { cache, advance } = setup();
    await cache.read("k", () => Promise.resolve("old"));
    advance(31_000);
    const reload = deferred<string>();
    const loader = vi.fn(() => reload.promise);
    await expect(cache.read("k", loader)).resolves.toBe("old");
    await expect(cache.read("k", loader)).resolves.toBe("old");
    expect(loader).toHaveBeenCalledTimes(1);
    reload.resolve("new");
    await flush();
    await expect(cache.read("k", loader)).resolves.toBe("new");
    expect(loader).toHaveBeenCalledTimes(1);
  });

  test("fresh time counts from the arrival, not the start", async () => {
    const { cache, advance } = setup();
    const first = deferred<string>();
    const pending = cache.read("k", () => first.promise);
    advance(700_000);
    const joiner = vi.fn(() => Promise.resolve("other"));
    const joined = cache.read("k", joiner);
    first.resolve("a");
    await expect(Promise.all([pending, joined])).resolves.toEqual(["a", "a"]);
    expect(joiner).not.toHaveBeenCalled();
    advance(29_000);
    await expect(cache.read("k", joiner)).resolves.toBe("a");
    expect(joiner).not.toHaveBeenCalled();
  });
});

describe("RequestCache failures", () => {
  test("a failed load fails every joined reader and leaves no entry", async () => {
    const { cache } = setup();
    const failing = deferred<string>();
    const a = cache.read("k", () => failing.promise);
    const b = cache.read("k", () => Promise.resolve("never"));
    failing.reject(new Error("down"));
    await expect(a).rejects.toThrow("down");
    await expect(b).rejects.toThrow("down");
    await expect(cache.read("k", () => Promise.resolve("again"))).resolves.toBe("again");
  });

  test("a failed background reload is silent and the next stale read tries again", async () => {
    const { cache, advance } = setup();
    await cache.read("k", () => Promise.resolve("old"));
    advance(31_000);
    const failing = vi.fn(() => Promise.reject(new Error("down")));
    await expect(cache.read("k", failing)).resolves.toBe("old");
    await flush();
    await expect(cache.read("k", failing)).resolves.toBe("old");
    expect(failing).toHaveBeenCalledTimes(2);
  });

  test("warm ignores loaders that fail or throw", async () => {
    const { cache } = setup();
    const later = vi.fn(() => Promise.resolve(1));
    cache.warm([
      () => Promise.reject(new Error("x")),
      () => {
        throw new Error("y");
      },
      later,
    ]);
    await flush();
    expect(later).toHaveBeenCalledTimes(1);
  });

  test("warm keeps two loaders in flight and starts the next as one settles", async () => {
    const { cache } = setup();
    const pending: Array<() => void> = [];
    const loaders = [0, 1, 2, 3].map(() => vi.fn(() => new Promise<void>((resolve) => pending.push(resolve))));
    const started = () => loaders.map((loader) => loader.mock.calls.length);
    cache.warm(loaders);
    expect(started()).toEqual([1, 1, 0, 0]);
    pending[1]?.();
    await flush();
    expect(started()).toEqual([1, 1, 1, 0]);
    pending[0]?.();
    await flush();
    expect(started()).toEqual([1, 1, 1, 1]);
  });
});

describe("RequestCache invalidation", () => {
  test.each([
    { prefix: "payments", removed: ["payments", "payments:routing"], kept: ["members"] },
    { prefix: "files", removed: ["files", "files:usage", "filesq=1"], kept: ["members"] },
    { prefix: "", removed: ["files", "members"], kept: [] },
    { prefix: undefined, removed: ["files", "members"], kept: [] },
  ])("prefix $prefix", async ({ prefix, removed, kept }) => {
    const { cache } = setup();
    const keys = [...removed, ...kept];
    for (const key of keys) await cache.read(key, () => Promise.resolve("cached"));
    cache.invalidate(prefix);
    for (const key of keys) {
      const loader = vi.fn(() => Promise.resolve("fresh"));
      await cache.read(key, loader);
      expect(loader).toHaveBeenCalledTimes(removed.includes(key) ? 1 : 0);
    }
  });

  test("a load overtaken by an invalidation keeps its readers but writes nothing", async () => {
    const { cache } = setup();
    const before = deferred<string>();
    const reader = cache.read("k", () => before.promise);
    cache.invalidate();
    before.resolve("pre-write");
    await expect(reader).resolves.toBe("pre-write");
    await expect(cache.read("k", () => Promise.resolve("post-write"))).resolves.toBe("post-write");
  });

  test("a failure of an overtaken load does not remove the newer entry", async () => {
    const { cache } = setup();
    const before = deferred<string>();
    const reader = cache.read("k", () => before.promise);
    cache.invalidate("k");
    await cache.read("k", () => Promise.resolve("newer"));
    before.reject(new Error("late"));
    await expect(reader).rejects.toThrow("late");
    const loader = vi.fn(() => Promise.resolve("third"));
    await expect(cache.read("k", loader)).resolves.toBe("newer");
    expect(loader).not.toHaveBeenCalled();
  });

  test("a background reload overtaken by an invalidation does not bring back the old key", async () => {
    const { cache, advance } = setup();
    await cache.read("k", () => Promise.resolve("old"));
    advance(31_000);
    const reload = deferred<string>();
    await cache.read("k", () => reload.promise);
    cache.invalidate("k");
    reload.resolve("pre-write");
    await flush();
    await expect(cache.read("k", () => Promise.resolve("post-write"))).resolves.toBe("post-write");
  });
});
