import { IDBFactory } from "fake-indexeddb";
import { describe, expect, test } from "vitest";
import { z } from "zod";
import { createOfflineCache } from "./offlineCache.js";

const Rows = z.array(z.object({ id: z.string(), n: z.number().nullable() }));
const Anything = z.unknown();

const fresh = () => {
  const factory = new IDBFactory();
  return { factory, cache: createOfflineCache(() => factory) };
};

describe("OfflineCache", () => {
  test("round trip of a list, kept apart per organisation", async () => {
    const { cache } = fresh();
    const rows = [{ id: "a", n: 1 }, { id: "b", n: null }];
    await cache.put("org-1", "mailboxes", rows);
    await cache.put("org-2", "mailboxes", []);
    await expect(cache.get("org-1", "mailboxes", Rows)).resolves.toEqual(rows);
    await expect(cache.get("org-2", "mailboxes", Rows)).resolves.toEqual([]);
    await expect(cache.get("org-1", "session", Anything)).resolves.toBeNull();
  });

  test("clear removes the copies of every organisation", async () => {
    const { cache } = fresh();
    await cache.put("org-1", "session", { a: 1 });
    await cache.put("org-2", "session", { a: 2 });
    await cache.clear();
    await expect(cache.get("org-1", "session", Anything)).resolves.toBeNull();
    await expect(cache.get("org-2", "session", Anything)).resolves.toBeNull();
  });

  test("a record that is not JSON text reads as null", async () => {
    const { factory, cache } = fresh();
    await cache.put("o", "warm", 1);
    const open = factory.open("pelu-cache", 1);
    const db = await new Promise<IDBDatabase>((r) => (open.onsuccess = () => r(open.result)));
    const tx = db.transaction("kv", "readwrite");
    tx.objectStore("kv").put("{not json", "o:broken");
    tx.objectStore("kv").put({ structured: true }, "o:object");
    await new Promise((r) => (tx.oncomplete = r));
    db.close();
    await expect(cache.get("o", "broken", Anything)).resolves.toBeNull();
    await expect(cache.get("o", "object", Anything)).resolves.toBeNull();
  });

  test("a copy of another shape reads as missing and is removed; the next good copy reads again", async () => {
    const { cache } = fresh();
    await cache.put("o", "mailboxes", { rows: [{ id: "a", n: 1 }] });
    await expect(cache.get("o", "mailboxes", Rows)).resolves.toBeNull();
    await expect(cache.get("o", "mailboxes", Anything)).resolves.toBeNull();
    await cache.put("o", "mailboxes", [{ id: "a", n: 1 }]);
    await expect(cache.get("o", "mailboxes", Rows)).resolves.toEqual([{ id: "a", n: 1 }]);
  });

  test("without an indexed database every call completes quietly", async () => {
    const cache = createOfflineCache(() => undefined);
    await expect(cache.put("o", "k", 1)).resolves.toBeUndefined();
    await expect(cache.get("o", "k", Anything)).resolves.toBeNull();
    await expect(cache.clear()).resolves.toBeUndefined();
  });
});
