// Prints the time and peak memory of filling a 3-page template with 60 boxes: 20 a page, one-line,
// wrapped, centred, masked and logo boxes mixed, every text long enough to make some shrink.
import { fillTemplatePdf } from "../frontend/documents/fill/fillTemplatePdf.js";
import type { TemplateField } from "../frontend/core/contract/index.js";
import { makeImage, makeLongPdf } from "../frontend/documents/testing/pdfFixtures.js";

const template = await makeLongPdf(3);
const logo = makeImage("png");
const boxes: TemplateField[] = [];
const values: Record<string, string> = {};
const images = new Map<string, Uint8Array>();
for (let page = 1; page <= 3; page += 1) {
  for (let i = 0; i < 20; i += 1) {
    const key = `p${page}_${i}`;
    const kind = i % 10 === 9 ? "IMAGE" : "TEXT";
    boxes.push({
      key,
      label: key,
      kind,
      rect: { page, x: 0.08 + (i % 2) * 0.45, y: 0.05 + Math.floor(i / 2) * 0.09, width: 0.4, height: i % 3 === 0 ? 0.07 : 0.03 },
      size: 11,
      align: (["left", "center", "right"] as const)[i % 3] ?? "left",
      multiline: i % 3 === 0,
      required: false,
      mask: i % 4 === 0,
      bold: i % 5 === 0,
    });
    if (kind === "IMAGE") images.set(key, logo);
    else values[key] = `Box ${i} on page ${page}: ${"a value that runs on ".repeat(1 + (i % 4))}`;
  }
}

let peak = 0;
const sample = () => {
  peak = Math.max(peak, process.memoryUsage().rss);
};
const sampler = setInterval(sample, 2);
const mib = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MiB`;

const runs: number[] = [];
let size = 0;
await fillTemplatePdf(template, boxes, values, images);
globalThis.gc?.();
const before = process.memoryUsage().rss;
for (let round = 0; round < 10; round += 1) {
  const started = performance.now();
  size = (await fillTemplatePdf(template, boxes, values, images)).byteLength;
  runs.push(performance.now() - started);
  sample();
}
clearInterval(sampler);
runs.sort((a, b) => a - b);
console.log(`3 pages, 60 boxes (${images.size} logos), ten fills after one warm-up`);
console.log(`median ${runs[5]?.toFixed(0)} ms, fastest ${runs[0]?.toFixed(0)} ms, slowest ${runs[9]?.toFixed(0)} ms`);
console.log(`resident memory before ${mib(before)}, peak ${mib(peak)}; output ${(size / 1024).toFixed(0)} KiB`);
