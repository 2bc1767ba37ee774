// Prints the time of filling a 3-page template with 60 boxes (20 a page, one-line, wrapped,
// centred, masked and logo boxes mixed, every text long enough to make some shrink), beside a plain
// fill of the same boxes with the PDF library (each text drawn once on one line at its box, each
// logo placed, no fitting, no cover), interleaved in one process; and the peak resident memory.
//   npm run generate-document -w bench [-- --smoke]   (--smoke: two fills of each)
import { PDFDocument, StandardFonts } from "@cantoo/pdf-lib";
import { fillTemplatePdf } from "../frontend/documents/fill/fillTemplatePdf.js";
import type { TemplateField } from "../frontend/core/contract/index.js";
import { makeImage, makeLongPdf } from "../frontend/documents/testing/pdfFixtures.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const ROUNDS = smoke ? 2 : 10;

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

/** The same boxes drawn with the PDF library alone. */
async function plainFill(): Promise<Uint8Array> {
  const doc = await PDFDocument.load(template);
  const font = await doc.embedFont(StandardFonts.Helvetica);
  const pages = doc.getPages();
  for (const box of boxes) {
    const page = box.rect ? pages[box.rect.page - 1] : undefined;
    if (!box.rect || !page) continue;
    const { width, height } = page.getSize();
    const x = box.rect.x * width;
    const y = height * (1 - box.rect.y - box.rect.height);
    const image = images.get(box.key);
    if (image) page.drawImage(await doc.embedPng(image), { x, y, width: box.rect.width * width, height: box.rect.height * height });
    else page.drawText(values[box.key] ?? "", { x, y, size: box.size ?? 11, font });
  }
  return doc.save();
}

let peak = 0;
const sample = () => {
  peak = Math.max(peak, process.memoryUsage().rss);
};
const sampler = setInterval(sample, 2);
const mib = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MiB`;

const fills = { zarim: [] as number[], plain: [] as number[] };
const fill = () => fillTemplatePdf(template, boxes, values, images);
const timed = async (make: () => Promise<Uint8Array>, into: number[]) => {
  const started = performance.now();
  const size = (await make()).byteLength;
  into.push(performance.now() - started);
  sample();
  return size;
};
await fill();
await plainFill();
const before = process.memoryUsage().rss;
let size = 0;
for (let round = 0; round < ROUNDS; round += 1) {
  const order = round % 2 ? ([[plainFill, fills.plain], [fill, fills.zarim]] as const) : ([[fill, fills.zarim], [plainFill, fills.plain]] as const);
  for (const [make, into] of order) {
    const made = await timed(make, into);
    if (make === fill) size = made;
  }
}
clearInterval(sampler);
console.log(`3 pages, 60 boxes (${images.size} logos), ${ROUNDS} fills of each after one warm-up`);
report("document generation, 60 boxes, vs a plain PDF library fill", fills.zarim, fills.plain, "ms");
console.log(`resident memory before ${mib(before)}, peak ${mib(peak)}; output ${(size / 1024).toFixed(0)} KiB`);
