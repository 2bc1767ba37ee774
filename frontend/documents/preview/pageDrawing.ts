import type { PdfDocument, PdfPage, PdfRenderTask, PdfViewport } from "../pdf/pdfReader.js";
import { highlightPassage, isMarkablePassage } from "./highlightPassage.js";

export const PAGE_LIMIT = 60;
export const PAGE_SCALE = 1.35;

interface Slot {
  page: PdfPage;
  viewport: PdfViewport;
  element: HTMLDivElement;
  canvas: HTMLCanvasElement | null;
  task: PdfRenderTask | null;
  marked: boolean;
}

export interface DrawingPass {
  /** Stops the pass before its next page and frees every canvas it drew. */
  stop: () => void;
}

/** Settles when the browser starts its next frame, which shows what was drawn before it. */
const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

const canDraw = () => document.createElement("canvas").getContext("2d") !== null;

/**
 * Lays out the document's first 60 pages in `holder` one after another, the one shown first (the
 * initial page, else page 1) drawn before the pages after it are measured; then draws each page
 * while it is near the scrolled view and frees the canvas of pages that moved far away, so a long
 * document never holds all its pages at full resolution. Page elements keep their size either way.
 */
export function drawPages(
  holder: HTMLElement,
  doc: PdfDocument,
  options: { scroller: HTMLElement | null; initialPage?: number; highlight?: string },
): DrawingPass {
  let stopped = false;
  const slots = new Map<Element, Slot>();
  const wanted = new Set<Slot>();
  let drawing = false;
  const ratio = window.devicePixelRatio || 1;
  const highlight = options.highlight && options.highlight.trim() !== "" && isMarkablePassage(options.highlight) ? options.highlight : null;

  const free = (slot: Slot) => {
    slot.task?.cancel();
    slot.task = null;
    if (slot.canvas) {
      slot.canvas.width = 0;
      slot.canvas.height = 0;
      slot.canvas.remove();
      slot.canvas = null;
      slot.page.release();
    }
  };

  const draw = async (slot: Slot) => {
    const canvas = document.createElement("canvas");
    const context = canvas.getContext("2d");
    if (!context) return;
    canvas.width = Math.floor(slot.viewport.width * ratio);
    canvas.height = Math.floor(slot.viewport.height * ratio);
    canvas.style.width = `${slot.viewport.width}px`;
    canvas.style.height = `${slot.viewport.height}px`;
    slot.canvas = canvas;
    slot.task = slot.page.render(context, slot.viewport, ratio);
    try {
      await slot.task.promise;
    } catch {
      // A page that cannot be drawn stays blank.
    }
    slot.task = null;
    // The canvas joins the page once drawn: each stretch the renderer draws into a shown canvas has
    // the window painted again, everything behind the dialog included, which in a web view painting
    // without a compositor costs more than the drawing itself.
    if (slot.canvas === canvas) slot.element.prepend(canvas);
    if (highlight && !slot.marked && !stopped) {
      slot.marked = true;
      try {
        highlightPassage(slot.element, await slot.page.textItems(), highlight, slot.viewport);
      } catch {
        // The page stays unmarked.
      }
    }
  };

  const drawNext = async () => {
    if (drawing) return;
    drawing = true;
    try {
      for (let next = nextWanted(); next && !stopped; next = nextWanted()) await draw(next);
    } finally {
      drawing = false;
    }
  };
  const nextWanted = () => [...wanted].find((slot) => !slot.canvas);

  const observer =
    typeof IntersectionObserver === "undefined"
      ? null
      : new IntersectionObserver(
          (entries) => {
            for (const entry of entries) {
              const slot = slots.get(entry.target);
              if (!slot) continue;
              if (entry.isIntersecting) wanted.add(slot);
              else {
                wanted.delete(slot);
                free(slot);
              }
            }
            void drawNext();
          },
          { root: options.scroller, rootMargin: "150% 0px" },
        );

  /** Lays out page `number` at the end of the holder; null once the pass has stopped. */
  const place = async (number: number): Promise<Slot | null> => {
    const page = await doc.page(number);
    if (stopped) return null;
    const viewport = page.viewport(PAGE_SCALE);
    const element = document.createElement("div");
    element.className = "pdf-page";
    element.dataset.page = String(number);
    element.style.width = `${viewport.width}px`;
    element.style.height = `${viewport.height}px`;
    holder.append(element);
    const slot: Slot = { page, viewport, element, canvas: null, task: null, marked: false };
    slots.set(element, slot);
    if (observer) observer.observe(element);
    else wanted.add(slot);
    return slot;
  };

  const layOut = async () => {
    holder.replaceChildren();
    if (!canDraw()) return;
    const count = Math.min(doc.pageCount, PAGE_LIMIT);
    const asked = options.initialPage;
    const start = asked && asked >= 1 && asked <= count ? asked : 1;
    let first: Slot | null = null;
    for (let number = 1; number <= start; number += 1) {
      first = await place(number);
      if (!first) return;
    }
    if (!first) return;
    if (asked === start) first.element.scrollIntoView({ block: "start" });
    // The page the reader sees first is drawn, and a frame shows it, before the rest are measured:
    // the renderer's worker answers in turn, so the other pages' requests would queue ahead of its
    // drawing, and laying them out would hold up the frame.
    wanted.add(first);
    await draw(first);
    await nextFrame();
    for (let number = start + 1; number <= count; number += 1) if (!(await place(number))) return;
    void drawNext();
  };
  void layOut().catch(() => undefined);

  return {
    stop: () => {
      stopped = true;
      observer?.disconnect();
      for (const slot of slots.values()) free(slot);
    },
  };
}
