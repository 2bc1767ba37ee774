// Prints operations per second of the request cache: a hit on a fresh entry, and a cold read
// that many readers join.
import { performance } from "node:perf_hooks";
import { createRequestCache } from "../frontend/core/api/requestCache.js";

async function measure(name: string, rounds: number, body: () => Promise<unknown>): Promise<void> {
  for (let i = 0; i < Math.min(rounds, 1_000); i++) await body();
  const start = performance.now();
  for (let i = 0; i < rounds; i++) await body();
  const seconds = (performance.now() - start) / 1_000;
  console.log(`${name.padEnd(28)} ${Math.round(rounds / seconds).toLocaleString("en")} ops/s`);
}

const cache = createRequestCache();
await cache.read("members", async () => [{ id: "m1" }]);
await measure("cached read (hit)", 1_000_000, () => cache.read("members", async () => []));

let key = 0;
const JOINERS = 10;
await measure(`cold read joined by ${JOINERS}`, 100_000, () => {
  const name = `cold:${key++}`;
  const loader = async () => name;
  return Promise.all(Array.from({ length: JOINERS }, () => cache.read(name, loader)));
});
