// The benchmark's baseline: the renderer used directly, page 1 drawn at the preview's scale, the
// renderer loaded together with the file and its worker kept for the page's life.
import type { PDFDocumentProxy, PDFWorker } from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import { BENCH_FILE, inked } from "./firstPage.js";

let worker: PDFWorker | null = null;
let doc: PDFDocumentProxy | null = null;

window.benchOpening = {
  async open() {
    const started = performance.now();
    const [pdfjs, bytes] = await Promise.all([import("pdfjs-dist"), fetch(BENCH_FILE).then((answer) => answer.arrayBuffer())]);
    pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;
    worker ??= new pdfjs.PDFWorker();
    doc = await pdfjs.getDocument({ data: new Uint8Array(bytes), worker, cMapUrl: "/pdfjs/cmaps/", cMapPacked: true, standardFontDataUrl: "/pdfjs/standard_fonts/" }).promise;
    const page = await doc.getPage(1);
    const viewport = page.getViewport({ scale: 1.35 });
    const ratio = window.devicePixelRatio || 1;
    const canvas = document.createElement("canvas");
    canvas.width = Math.floor(viewport.width * ratio);
    canvas.height = Math.floor(viewport.height * ratio);
    canvas.style.width = `${viewport.width}px`;
    document.body.append(canvas);
    // The ink is watched from the canvas's arrival, as on the product's page.
    const drawn = page.render({ canvas, viewport, transform: ratio === 1 ? undefined : [ratio, 0, 0, ratio, 0, 0] }).promise;
    await inked(() => canvas);
    const shown = performance.now() - started;
    await drawn;
    return shown;
  },
  async close() {
    document.body.replaceChildren();
    await doc?.destroy();
    doc = null;
  },
};
