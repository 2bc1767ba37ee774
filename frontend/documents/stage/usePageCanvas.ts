import { useEffect, useRef, useState, type RefObject } from "react";
import type { PdfDocument, PdfRenderTask } from "../pdf/pdfReader.js";

export interface PageCanvas {
  canvas: RefObject<HTMLCanvasElement | null>;
  /** The drawn page's size in screen pixels; null before the first drawing. */
  pageSize: { width: number; height: number } | null;
}

/**
 * Draws one page of `doc` at `zoom` into the canvas, sharp at the device's pixel ratio, again
 * whenever the page, the zoom or the loading flag changes. A new drawing cancels the running
 * one; a cancelled or failed drawing leaves the canvas as it was.
 */
export function usePageCanvas(doc: PdfDocument | null, pageNumber: number, zoom: number, loading: boolean): PageCanvas {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [pageSize, setPageSize] = useState<{ width: number; height: number } | null>(null);

  useEffect(() => {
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
      setPageSize({ width: viewport.width, height: viewport.height });
      const context = target.getContext("2d");
      if (!context) return;
      task = page.render(context, viewport, ratio);
      await task.promise;
    };
    draw().catch(() => undefined);
    return () => {
      current = false;
      task?.cancel();
    };
  }, [doc, pageNumber, zoom, loading]);

  return { canvas, pageSize };
}
