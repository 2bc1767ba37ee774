// Reads Google Benchmark's JSON report of serve_bench and prints each protocol figure beside its
// from-memory baseline, over the interleaved repetitions.
//   npx tsx bench/assets.ts REPORT.json
import { readFileSync } from "node:fs";
import { report, spread } from "./figures.js";

interface Run {
  run_name: string;
  run_type: string;
  real_time: number;
  time_unit: string;
}

const path = process.argv[2];
if (!path) {
  console.error("usage: assets.ts REPORT.json");
  process.exit(2);
}
const runs = (JSON.parse(readFileSync(path, "utf8")) as { benchmarks: Run[] }).benchmarks.filter((r) => r.run_type === "iteration");
const times = (name: string) => runs.filter((r) => r.run_name === name).map((r) => r.real_time);

for (const [what, ours, baseline] of [
  ["serving the page (index.html)", "BM_ServePage", "BM_MemoryPage"],
  ["serving the largest script", "BM_ServeLargestScript", "BM_MemoryLargestScript"],
] as const) {
  report(what, times(ours), times(baseline), runs.find((r) => r.run_name === ours)?.time_unit ?? "us", 3);
}
const decode = times("BM_DecodeWholeTable");
if (decode.length) console.log(`decoding the whole table: median ${spread(decode).median.toFixed(1)} ms`);
