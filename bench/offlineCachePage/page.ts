import { z } from "zod";
import { memoryKeyStore } from "../../frontend/core/api/cacheKey.js";
import { createOfflineCache } from "../../frontend/core/api/offlineCache.js";

// The page the offline-cache bench drives: the product's offline copies in a fresh window (nothing
// of a copy remembered), and beside them the same value kept as plain objects in an object store
// of the same database engine. Each call answers its milliseconds.

declare global {
  interface Window {
    benchCopies?: {
      zarim(key: string, value: unknown): Promise<{ put: number; get: number; again: number }>;
      plain(key: string, value: unknown): Promise<{ put: number; get: number; again: number }>;
    };
  }
}

const Anything = z.unknown();

const done = <T>(request: IDBRequest<T>) =>
  new Promise<T>((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

async function plainDatabase(): Promise<IDBDatabase> {
  const opening = indexedDB.open("plain", 1);
  opening.onupgradeneeded = () => opening.result.createObjectStore("kv");
  return done(opening);
}
const plain = plainDatabase();

async function timed(body: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await body();
  return performance.now() - start;
}

window.benchCopies = {
  // A window opened later reads the copy from the database: a new cache each time, over the one key.
  // Read again by the window that read it (a workspace switched back to): `again`.
  async zarim(key, value) {
    const keys = memoryKeyStore();
    const put = await timed(() => createOfflineCache(() => indexedDB, { keys }).put("o", key, value));
    const later = createOfflineCache(() => indexedDB, { keys });
    const get = await timed(() => later.get("o", key, Anything));
    const again = await timed(() => later.get("o", key, Anything));
    return { put, get, again };
  },
  async plain(key, value) {
    const db = await plain;
    const put = await timed(async () => {
      const transaction = db.transaction("kv", "readwrite");
      transaction.objectStore("kv").put(value, key);
      await new Promise((resolve) => (transaction.oncomplete = resolve));
    });
    const read = () => done(db.transaction("kv", "readonly").objectStore("kv").get(key));
    const get = await timed(read);
    const again = await timed(read);
    return { put, get, again };
  },
};
