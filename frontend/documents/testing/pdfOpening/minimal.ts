// The benchmark's baseline: the renderer used directly, page 1 drawn at the preview's scale, the
// renderer loaded together with the file and its worker kept for the page's life.
import type { PDFDocumentProxy, PDFWorker } from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import { BENCH_FILE } from "./firstPage.js";
import { drawPageOne } from "./rendererPage.js";

let worker: PDFWorker | null = null;
let doc: PDFDocumentProxy | null = null;

window.benchOpening = {
  async open() {
    const started = performance.now();
    const [pdfjs, bytes] = await Promise.all([import("pdfjs-dist"), fetch(BENCH_FILE).then((answer) => answer.arrayBuffer())]);
    pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;
    worker ??= new pdfjs.PDFWorker();
    const opened = await drawPageOne(pdfjs, new Uint8Array(bytes), worker, 1.35);
    doc = opened.doc;
    const shown = performance.now() - started;
    await opened.drawn;
    return shown;
  },
  async close() {
    document.body.replaceChildren();
    await doc?.destroy();
    doc = null;
  },
};
