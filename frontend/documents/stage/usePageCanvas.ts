import { useLayoutEffect, useRef, useState, type RefObject } from "react";
import type { PdfDocument, PdfRenderTask } from "../pdf/pdfReader.js";
import { PDF_TOO_HEAVY } from "../pdf/pdfSentences.js";

export interface PageCanvas {
  canvas: RefObject<HTMLCanvasElement | null>;
  /** The drawn page's size in screen pixels; null before the first drawing. */
  pageSize: { width: number; height: number } | null;
  /** The document a drawing has ended for, drawn or failed; null before. */
  drawnFrom: PdfDocument | null;
  /** Why the page of the present document cannot be drawn at all: it is too heavy to draw. */
  failure: string | null;
}

/**
 * Draws one page of `doc` at `zoom` into the canvas, sharp at the device's pixel ratio, again
 * whenever the page, the zoom or the loading flag changes. A new drawing cancels the running
 * one; a cancelled or failed drawing leaves the canvas as it was, and one that gave up as too
 * heavy says so. The drawing starts as the
 * screen is laid out, not a frame later; the page's size is set again only when it changes.
 */
export function usePageCanvas(doc: PdfDocument | null, pageNumber: number, zoom: number, loading: boolean): PageCanvas {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [pageSize, setPageSize] = useState<{ width: number; height: number } | null>(null);
  const [drawnFrom, setDrawnFrom] = useState<PdfDocument | null>(null);
  const [heavy, setHeavy] = useState<PdfDocument | null>(null);

  useLayoutEffect(() => {
    if (!doc || loading) return;
    let task: PdfRenderTask | null = null;
    let current = true;
    const draw = async () => {
      const page = await doc.page(pageNumber);
      const target = canvas.current;
      if (!current || !target) return;
      const viewport = page.viewport(zoom);
      const ratio = window.devicePixelRatio || 1;
      target.width = Math.floor(viewport.width * ratio);
      target.height = Math.floor(viewport.height * ratio);
      target.style.width = `${viewport.width}px`;
      target.style.height = `${viewport.height}px`;
      const { width, height } = viewport;
      setPageSize((before) => (before?.width === width && before.height === height ? before : { width, height }));
      const context = target.getContext("2d");
      if (!context) return;
      task = page.render(context, viewport, ratio);
      await task.promise;
    };
    draw()
      .catch((failure: unknown) => {
        if (current && failure instanceof Error && failure.message === PDF_TOO_HEAVY) setHeavy(doc);
      })
      .finally(() => {
        // Told in the next frame, which shows the drawing before the screen adds to it.
        if (current) requestAnimationFrame(() => current && setDrawnFrom(doc));
      });
    return () => {
      current = false;
      task?.cancel();
    };
  }, [doc, pageNumber, zoom, loading]);

  return { canvas, pageSize, drawnFrom, failure: heavy !== null && heavy === doc ? PDF_TOO_HEAVY : null };
}
