// Prints what sealing the offline copies costs: put and get of a 500-message list and of 10,000
// small records, sealed and plain in the same run, and the ratio of the two.
import { IDBFactory } from "fake-indexeddb";
import { performance } from "node:perf_hooks";
import { z } from "zod";
import { memoryKeyStore } from "../frontend/core/api/cacheKey.js";
import { createOfflineCache, type OfflineCache } from "../frontend/core/api/offlineCache.js";

const messages = Array.from({ length: 500 }, (_, i) => ({
  id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`,
  subject: `Invoice ${i} for the harbour works, second instalment`,
  fromName: "Harbour Supplies",
  fromAddress: "accounts@harbour.example",
  snippet: "Please find attached the invoice for the works carried out in the second quarter. ".repeat(2),
  receivedAt: new Date(1_700_000_000_000 + i * 60_000).toISOString(),
  unread: i % 3 === 0,
  labels: ["finance", "suppliers"],
}));
const SMALL = 10_000;
const Anything = z.unknown();

type Run = { put: number; get: number };

async function timed(body: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await body();
  return performance.now() - start;
}

async function listRun(cache: OfflineCache, rounds: number): Promise<Run> {
  await cache.put("o", "inbox", messages);
  await cache.get("o", "inbox", Anything);
  const put = await timed(async () => {
    for (let i = 0; i < rounds; i++) await cache.put("o", "inbox", messages);
  });
  const get = await timed(async () => {
    for (let i = 0; i < rounds; i++) await cache.get("o", "inbox", Anything);
  });
  return { put: put / rounds, get: get / rounds };
}

async function smallRun(cache: OfflineCache): Promise<Run> {
  await cache.put("o", "warm", 1);
  const put = await timed(async () => {
    for (let i = 0; i < SMALL; i++) await cache.put("o", `r${i}`, { id: i, seen: true });
  });
  const get = await timed(async () => {
    for (let i = 0; i < SMALL; i++) await cache.get("o", `r${i}`, Anything);
  });
  return { put, get };
}

const make = (sealed: boolean) => createOfflineCache(() => new IDBFactory(), { keys: memoryKeyStore(), sealed });
const ms = (value: number) => `${value.toFixed(2)} ms`.padStart(12);

function report(name: string, plain: Run, sealed: Run): void {
  for (const step of ["put", "get"] as const) {
    const ratio = sealed[step] / plain[step];
    console.log(`${`${name}, ${step}`.padEnd(36)} plain ${ms(plain[step])}  sealed ${ms(sealed[step])}  ×${ratio.toFixed(2)}`);
  }
}

report("500-message list (per call)", await listRun(make(false), 50), await listRun(make(true), 50));
report(`${SMALL.toLocaleString("en")} small records (all)`, await smallRun(make(false)), await smallRun(make(true)));
