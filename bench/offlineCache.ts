// Put and get of a 10,000-row list (and of a 500-message list) through the offline copies, which
// seal the value's structured bytes, against storing the same plain objects in the same kind of
// indexed database; interleaved rounds.
//   npm run offline-cache -w bench [-- --smoke]
import { IDBFactory } from "fake-indexeddb";
import { performance } from "node:perf_hooks";
import { z } from "zod";
import { memoryKeyStore } from "../frontend/core/api/cacheKey.js";
import { createOfflineCache } from "../frontend/core/api/offlineCache.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 7;

const rows = (count: number) =>
  Array.from({ length: count }, (_, i) => ({
    id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`,
    subject: `Invoice ${i} for the harbour works, second instalment`,
    fromName: "Harbour Supplies",
    fromAddress: "accounts@harbour.example",
    snippet: "Please find attached the invoice for the works carried out in the second quarter. ".repeat(2),
    receivedAt: new Date(1_700_000_000_000 + i * 60_000).toISOString(),
    unread: i % 3 === 0,
    size: 18_000 + i,
    labels: ["finance", "suppliers"],
  }));
const Anything = z.unknown();

interface Store {
  put(value: unknown): Promise<void>;
  get(): Promise<unknown>;
}

function zarimStore(): Store {
  const cache = createOfflineCache(() => new IDBFactory(), { keys: memoryKeyStore() });
  return { put: (value) => cache.put("o", "inbox", value), get: () => cache.get("o", "inbox", Anything) };
}

// The baseline: the objects themselves in an object store, as the database's own cloning keeps them.
async function plainStore(): Promise<Store> {
  const done = <T>(request: IDBRequest<T>) =>
    new Promise<T>((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  const opening = new IDBFactory().open("plain", 1);
  opening.onupgradeneeded = () => opening.result.createObjectStore("kv");
  const db = await done(opening);
  return {
    async put(value) {
      const transaction = db.transaction("kv", "readwrite");
      transaction.objectStore("kv").put(value, "o:inbox");
      await new Promise((resolve) => (transaction.oncomplete = resolve));
    },
    get: () => done(db.transaction("kv", "readonly").objectStore("kv").get("o:inbox")),
  };
}

async function timed(body: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await body();
  return performance.now() - start;
}

async function measure(count: number): Promise<void> {
  const list = rows(smoke ? Math.min(count, 100) : count);
  const stores = { zarim: zarimStore(), baseline: await plainStore() };
  const put = { zarim: [] as number[], baseline: [] as number[] };
  const get = { zarim: [] as number[], baseline: [] as number[] };
  for (const store of Object.values(stores)) {
    await store.put(list);
    await store.get();
  }
  for (let round = 0; round < rounds; round++) {
    for (const side of round % 2 ? (["baseline", "zarim"] as const) : (["zarim", "baseline"] as const)) {
      put[side].push(await timed(() => stores[side].put(list)));
      get[side].push(await timed(() => stores[side].get()));
    }
  }
  const name = `${list.length.toLocaleString("en")}-row list`;
  report(`offline copy: ${name}, put`, put.zarim, put.baseline, "ms");
  report(`offline copy: ${name}, get`, get.zarim, get.baseline, "ms");
}

await measure(10_000);
if (!smoke) await measure(500);
