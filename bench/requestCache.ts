// The front-end's request cache against a plain Map of promises, interleaved in rounds: a hit on a
// fresh entry, and a cold read that many readers join. The baseline is the plain Map; figures
// in microseconds per operation.
//   npx tsx bench/requestCache.ts [--smoke]
import { performance } from "node:perf_hooks";
import { createRequestCache } from "../frontend/core/api/requestCache.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const ROUNDS = smoke ? 1 : 9;
const JOINERS = 10;

type Reader = (key: string, loader: () => Promise<unknown>) => Promise<unknown>;

function plainMap(): Reader {
  const entries = new Map<string, Promise<unknown>>();
  return (key, loader) => {
    let value = entries.get(key);
    if (!value) entries.set(key, (value = loader()));
    return value;
  };
}

function zarimCache(): Reader {
  const cache = createRequestCache();
  return (key, loader) => cache.read(key, loader);
}

// Microseconds per operation over `count` operations.
async function timed(count: number, body: (i: number) => Promise<unknown>): Promise<number> {
  const start = performance.now();
  for (let i = 0; i < count; i++) await body(i);
  return ((performance.now() - start) * 1_000) / count;
}

const figures = {
  "request cache: hit": async (read: Reader) => {
    await read("members", async () => [{ id: "m1" }]);
    return timed(smoke ? 1_000 : 200_000, () => read("members", async () => []));
  },
  [`request cache: cold read joined by ${JOINERS}`]: async (read: Reader) =>
    timed(smoke ? 200 : 20_000, (i) => {
      const name = `cold:${i}`;
      const loader = async () => name;
      return Promise.all(Array.from({ length: JOINERS }, () => read(name, loader)));
    }),
};

for (const [what, run] of Object.entries(figures)) {
  const zarim: number[] = [];
  const baseline: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    zarim.push(await run(zarimCache()));
    baseline.push(await run(plainMap()));
  }
  report(what, zarim, baseline, "µs/op", 3);
}
