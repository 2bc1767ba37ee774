import { findTemplateBoxes } from "../finder/findTemplateBoxes.js";
import { asFinderPage, openPdf } from "../pdf/pdfReader.js";

// What the benchmark runs in the page: the renderer's plainest use (every page drawn at once into
// a canvas of its own) as the baseline for the preview, and the finder over every page.

/** Draws every page at `scale` one after another; the time to the first and to the last, in ms. */
export async function drawEveryPage(bytes: Uint8Array, scale: number): Promise<{ firstMs: number; allMs: number }> {
  const started = performance.now();
  const holder = document.createElement("div");
  document.body.append(holder);
  const doc = await openPdf(bytes).promise;
  let firstMs = 0;
  for (let number = 1; number <= doc.pageCount; number += 1) {
    const page = await doc.page(number);
    const viewport = page.viewport(scale);
    const canvas = document.createElement("canvas");
    canvas.width = Math.floor(viewport.width * devicePixelRatio);
    canvas.height = Math.floor(viewport.height * devicePixelRatio);
    holder.append(canvas);
    const context = canvas.getContext("2d");
    if (context) await page.render(context, viewport, devicePixelRatio).promise;
    if (number === 1) firstMs = performance.now() - started;
  }
  return { firstMs, allMs: performance.now() - started };
}

/** Milliseconds per page of the finder over every page of the document. */
export async function findOnEveryPage(bytes: Uint8Array): Promise<{ pages: number; msPerPage: number; boxes: number }> {
  const doc = await openPdf(bytes).promise;
  let boxes = 0;
  const started = performance.now();
  for (let number = 1; number <= doc.pageCount; number += 1) boxes += (await findTemplateBoxes(asFinderPage(await doc.page(number)), number)).length;
  return { pages: doc.pageCount, msPerPage: (performance.now() - started) / doc.pageCount, boxes };
}

/** Bytes held by the page's canvases. */
export const canvasBytes = () => [...document.querySelectorAll("canvas")].reduce((sum, c) => sum + c.width * c.height * 4, 0);
