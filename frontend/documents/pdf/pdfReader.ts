import type * as Pdfjs from "pdfjs-dist";
import type { PDFDocumentProxy, PDFPageProxy, PDFWorker, RenderTask as LibraryRenderTask } from "pdfjs-dist";
import type { DrawingOp, FinderPage, PageAnnotation, PageTextItem } from "../finder/finderPage.js";
import type { PageSize } from "../boxes/pageBox.js";
import type { Matrix } from "./matrix.js";
import { pdfAssetUrls } from "./pdfAssets.js";
import { PDF_EMPTY, PDF_PROTECTED, PDF_TOO_HEAVY, PDF_UNREADABLE } from "./pdfSentences.js";
import { workerPool, workWatch, type Lease, type WorkerPool, type WorkWatch } from "./workerPool.js";
import { ensureStreamIteration } from "./streamIteration.js";

type Library = typeof Pdfjs;

let library: Promise<Library> | null = null;
let workers: WorkerPool<PDFWorker> | null = null;

/** How long one call into the worker (an opening, a page, a drawing) may run before it gives up. */
export const WORK_LIMIT_MS = 15_000;
/** Work that has run this long when its document is closed is given up with its worker. */
const STALL_MS = 2_000;

// One renderer worker for the window's life: an opening starts none of its own, and closing a
// document leaves the worker, with its module loaded, for the next one; a worker one file stalls is
// given up (workerPool).
function sharedWorkers(pdfjs: Library): WorkerPool<PDFWorker> {
  workers ??= workerPool(
    () => new pdfjs.PDFWorker(),
    (worker) => worker.destroy(),
    (worker) => !worker.destroyed,
  );
  return workers;
}

/**
 * The renderer, loaded on first use, pointed at its worker on the application's origin, and its
 * worker started; a load that failed (a chunk that did not arrive) is tried again next time.
 */
function loadLibrary(): Promise<Library> {
  ensureStreamIteration();
  library ??= import("pdfjs-dist").then(
    (pdfjs) => {
      pdfjs.GlobalWorkerOptions.workerSrc = pdfAssetUrls().worker;
      // A worker that cannot start fails the opening that uses it, not the load.
      const pool = sharedWorkers(pdfjs);
      const lease = pool.take();
      lease.worker.promise.catch(() => undefined);
      pool.giveBack(lease, false);
      return pdfjs;
    },
    (failure: unknown) => {
      library = null;
      throw failure;
    },
  );
  return library;
}

/**
 * Starts loading the renderer and its worker, so that a screen can fetch a file meanwhile and
 * open it without waiting for the code after the bytes have come; a failure shows at the opening.
 */
export function loadRenderer(): void {
  loadLibrary().catch(() => undefined);
}

/** A page's size and placement at a scale, in CSS pixels. */
export interface PdfViewport {
  width: number;
  height: number;
  scale: number;
  transform: Matrix;
}

export interface PdfRenderTask {
  /** Settles when the page is drawn; rejects when the drawing fails or is cancelled. */
  promise: Promise<void>;
  cancel: () => void;
}

export interface PdfPage {
  /** 1-based. */
  number: number;
  /** The page's size in points, at scale 1. */
  size: PageSize;
  viewport: (scale: number) => PdfViewport;
  /**
   * Draws the page into a canvas `pixelRatio` times the viewport's size; a newer render of this
   * page cancels one still running.
   */
  render: (context: CanvasRenderingContext2D, viewport: PdfViewport, pixelRatio?: number) => PdfRenderTask;
  textItems: () => Promise<PageTextItem[]>;
  annotations: () => Promise<PageAnnotation[]>;
  /** Save, restore, transform, image paints and one operation per painted or clipped path. */
  drawingOps: () => Promise<DrawingOp[]>;
  /** Frees what the renderer holds for this page; it can be drawn again later. */
  release: () => void;
}

export interface PdfDocument {
  pageCount: number;
  page: (number: number) => Promise<PdfPage>;
}

export interface PdfOpening {
  promise: Promise<PdfDocument>;
  /**
   * Cancels a running opening, or closes the document; the renderer's worker stays for the next,
   * unless this document's work had been running long (it is given up, not waited for).
   */
  destroy: () => Promise<void>;
}

const viewportOf = (page: PDFPageProxy, scale: number): PdfViewport => {
  const v = page.getViewport({ scale });
  const [a = 1, b = 0, c = 0, d = 1, e = 0, f = 0] = v.transform;
  return { width: v.width, height: v.height, scale: v.scale, transform: [a, b, c, d, e, f] };
};

function readDrawingOps(pdfjs: Library, fnArray: number[], argsArray: unknown[][]): DrawingOp[] {
  const { OPS } = pdfjs;
  const images = new Set<number>([OPS.paintImageXObject, OPS.paintInlineImageXObject, OPS.paintImageMaskXObject]);
  const ops: DrawingOp[] = [];
  fnArray.forEach((fn, index) => {
    const args = argsArray[index] ?? [];
    if (fn === OPS.save) ops.push({ kind: "save" });
    else if (fn === OPS.restore) ops.push({ kind: "restore" });
    else if (fn === OPS.transform) {
      const [a = 1, b = 0, c = 0, d = 1, e = 0, f = 0] = args as number[];
      ops.push({ kind: "transform", matrix: [a, b, c, d, e, f] });
    } else if (images.has(fn)) ops.push({ kind: "image" });
    else if (fn === OPS.constructPath) {
      const box = args[2] ? Array.from(args[2] as ArrayLike<number>) : [];
      ops.push({ kind: "path", box: box.length === 4 && box.every(Number.isFinite) ? box : null });
    }
  });
  return ops;
}

function pageOf(pdfjs: Library, page: PDFPageProxy, watch: WorkWatch): PdfPage {
  let running: LibraryRenderTask | null = null;
  const base = page.getViewport({ scale: 1 });
  return {
    number: page.pageNumber,
    size: { width: base.width, height: base.height },
    viewport: (scale) => viewportOf(page, scale),
    render(context, viewport, pixelRatio = 1) {
      running?.cancel();
      const task = page.render({
        canvas: null,
        canvasContext: context,
        viewport: page.getViewport({ scale: viewport.scale }),
        transform: pixelRatio === 1 ? undefined : [pixelRatio, 0, 0, pixelRatio, 0, 0],
      });
      running = task;
      const promise = watch.run(task.promise).finally(() => {
        if (running === task) running = null;
      });
      return { promise, cancel: () => task.cancel() };
    },
    async textItems() {
      const content = await watch.run(page.getTextContent());
      return content.items.flatMap((item) => ("str" in item ? [{ str: item.str, transform: item.transform as number[], width: item.width }] : []));
    },
    async annotations() {
      const list = (await watch.run(page.getAnnotations())) as { subtype?: string; rect?: number[]; fieldName?: string }[];
      return list.map((a) => ({ subtype: a.subtype ?? "", rect: a.rect ?? null, fieldName: a.fieldName ?? null }));
    },
    async drawingOps() {
      const list = await watch.run(page.getOperatorList({ annotationMode: pdfjs.AnnotationMode.DISABLE }));
      return readDrawingOps(pdfjs, list.fnArray, list.argsArray as unknown[][]);
    },
    release: () => void page.cleanup(),
  };
}

export { PDF_EMPTY, PDF_PROTECTED, PDF_UNREADABLE };
const CLOSED = "The document was closed";

/** The sentence a user reads for the renderer's failure to open a file. */
function openingFailure(failure: unknown): Error {
  const name = failure instanceof Error || (typeof failure === "object" && failure !== null) ? (failure as { name?: unknown }).name : undefined;
  if (failure instanceof Error && (failure.message === CLOSED || failure.message === PDF_TOO_HEAVY)) return failure;
  return new Error(name === "PasswordException" ? PDF_PROTECTED : PDF_UNREADABLE, { cause: failure });
}

/**
 * Opens a PDF in the renderer's worker from a copy of `bytes` (the worker takes the copy's
 * buffer). Scripts in the file never run: the renderer evaluates nothing and uses its own
 * JavaScript decoders, never WebAssembly.
 */
export function openPdf(bytes: Uint8Array): PdfOpening {
  let task: { destroy: () => Promise<void>; promise: Promise<PDFDocumentProxy> } | null = null;
  let destroyed = false;
  let held: { pool: WorkerPool<PDFWorker>; lease: Lease<PDFWorker> } | null = null;
  // Once, when the document is closed or its work overran: a stalled worker is not waited for.
  const letGo = async (stalled: boolean) => {
    const gone = held;
    if (!gone) return;
    held = null;
    const closing = task?.destroy().catch(() => undefined);
    gone.pool.giveBack(gone.lease, stalled);
    if (!stalled) await closing;
  };
  const watch = workWatch(WORK_LIMIT_MS, STALL_MS, () => new Error(PDF_TOO_HEAVY), () => void letGo(true));
  if (bytes.length === 0) return { promise: Promise.reject(new Error(PDF_EMPTY)), destroy: async () => undefined };
  const promise = loadLibrary().then(async (pdfjs) => {
    if (destroyed) throw new Error(CLOSED);
    const urls = pdfAssetUrls();
    const pool = sharedWorkers(pdfjs);
    held = { pool, lease: pool.take() };
    task = pdfjs.getDocument({
      data: bytes.slice(),
      worker: held.lease.worker,
      isEvalSupported: false,
      useWasm: false,
      enableXfa: false,
      cMapUrl: urls.cMaps,
      cMapPacked: true,
      standardFontDataUrl: urls.standardFonts,
      wasmUrl: urls.decoders,
    });
    const doc = await watch.run(task.promise).catch((failure: unknown) => {
      throw openingFailure(failure);
    });
    // A file whose first page cannot be found (a page tree that loops, one with no pages) fails
    // here, where the screen shows its failure, not later in a blank page.
    if (doc.numPages < 1) throw new Error(PDF_UNREADABLE);
    await watch.run(doc.getPage(1)).catch((failure: unknown) => {
      throw openingFailure(failure);
    });
    return {
      pageCount: doc.numPages,
      page: async (number: number) => pageOf(pdfjs, await watch.run(doc.getPage(number)), watch),
    };
  });
  return {
    promise,
    destroy: async () => {
      destroyed = true;
      await letGo(watch.stalled());
    },
  };
}

/** A page as the template field finder reads it. */
export function asFinderPage(page: PdfPage): FinderPage {
  return {
    size: page.size,
    textItems: page.textItems,
    annotations: page.annotations,
    drawingOps: page.drawingOps,
    render: (context, scale) => page.render(context, page.viewport(scale)).promise,
  };
}
