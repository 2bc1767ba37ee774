import { existsSync, statSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { interleaved, pageHelpers, report, smoke, startPair, type Pair, type Side } from "./pair.js";

// A 4 MiB save from the page through the host's fs plug-in, against the same bytes POSTed raw to
// the bare web view, which writes them to disk: time per save, and the page's longest frame
// while saving.
const size = 4 << 20;
let pair: Pair;

beforeAll(async () => {
  pair = await startPair();
});

afterAll(async () => {
  await pair?.close();
});

// Milliseconds per save over `count` saves, and the longest gap between animation frames meanwhile.
async function saves(side: Side, count: number): Promise<{ perSave: number; longestFrame: number }> {
  const path = join(pair.downloads, `save-${side.name}.bin`);
  const measured = await side.session.executeAsync<{ perSave: number; longestFrame: number } | string>(
    `${pageHelpers}
     const [path, size, count, done] = arguments;
     const bytes = new Uint8Array(size);
     for (let i = 0; i < size; i += 65536) crypto.getRandomValues(bytes.subarray(i, Math.min(size, i + 65536)));
     let longestFrame = 0, last = 0, saving = true;
     const frame = (t) => {
       if (last) longestFrame = Math.max(longestFrame, t - last);
       last = t;
       if (saving) requestAnimationFrame(frame);
     };
     requestAnimationFrame((t) => {
       last = t;
       requestAnimationFrame(frame);
       (async () => {
         const start = performance.now();
         for (let i = 0; i < count; i++) await save(path, bytes);
         const perSave = (performance.now() - start) / count;
         saving = false;
         done({ perSave, longestFrame });
       })().catch((e) => done(String(e)));
     });`,
    [path, size, count],
  );
  if (typeof measured === "string") throw new Error(`${side.name}: ${measured}`);
  expect(existsSync(path) && statSync(path).size).toBe(size);
  return measured;
}

test("4 MiB save against the raw transfer and disk write", async () => {
  const rounds = smoke ? 1 : 7;
  const time = { what: "save 4 MiB", unit: "ms/save", zarim: [] as number[], baseline: [] as number[] };
  const frame = { what: "save 4 MiB, longest frame", unit: "ms", zarim: [] as number[], baseline: [] as number[] };
  for (const side of pair.sides) await saves(side, 1);
  await interleaved(pair, rounds, async (side) => {
    const { perSave, longestFrame } = await saves(side, smoke ? 1 : 5);
    time[side.name].push(perSave);
    frame[side.name].push(longestFrame);
  });
  report(time);
  report(frame);
});
