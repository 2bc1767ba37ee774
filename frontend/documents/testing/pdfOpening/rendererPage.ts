// What the baselines share: the renderer used directly, page 1 drawn into a canvas of its own.
import type * as Pdfjs from "pdfjs-dist";
import type { PDFDocumentProxy, PDFWorker } from "pdfjs-dist";
import { inked } from "./firstPage.js";

/**
 * Opens `data` with the kept `worker` and draws page 1 at `scale`, sharp at the device's pixel ratio;
 * resolves at the page's ink, watched from the canvas's arrival as on the product's pages, with the
 * document and the drawing's end.
 */
export async function drawPageOne(pdfjs: typeof Pdfjs, data: Uint8Array, worker: PDFWorker, scale: number): Promise<{ doc: PDFDocumentProxy; drawn: Promise<void> }> {
  const doc = await pdfjs.getDocument({ data, worker, cMapUrl: "/pdfjs/cmaps/", cMapPacked: true, standardFontDataUrl: "/pdfjs/standard_fonts/" }).promise;
  const page = await doc.getPage(1);
  const viewport = page.getViewport({ scale });
  const ratio = window.devicePixelRatio || 1;
  const canvas = document.createElement("canvas");
  canvas.width = Math.floor(viewport.width * ratio);
  canvas.height = Math.floor(viewport.height * ratio);
  canvas.style.width = `${viewport.width}px`;
  document.body.append(canvas);
  const drawn = page.render({ canvas, viewport, transform: ratio === 1 ? undefined : [ratio, 0, 0, ratio, 0, 0] }).promise;
  await inked(() => canvas);
  return { doc, drawn };
}
