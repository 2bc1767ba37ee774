import { writeFileSync } from "node:fs";
import { afterAll, beforeAll, test } from "vitest";
import { startPair, type Pair } from "./pair.js";

let pair: Pair;
beforeAll(async () => { pair = await startPair(); });
afterAll(async () => { await pair?.close(); });

test("probe", async () => {
  const side = pair.sides[0];
  writeFileSync("/tmp/zarim.pid", String(side.pid));
  await new Promise((r) => setTimeout(r, 1000));
  const out = await side.session.executeAsync<string>(
    `const done = arguments[0];
     (async () => {
       const t = performance.now(); let n = 0;
       while (performance.now() - t < 8000) { await window.__ZARIM_IPC__.invoke("plugin:app|version", {}); n++; }
       done(String((performance.now() - t) / n));
     })().catch((e) => done(String(e)));`, []);
  console.log("PERCALL", out);
}, 60000);
