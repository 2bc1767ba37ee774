import { cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import type { PdfDocument, PdfPage } from "../pdf/pdfReader.js";
import { PDF_TOO_HEAVY } from "../pdf/pdfSentences.js";
import { usePageCanvas } from "./usePageCanvas.js";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

/** A one-page document whose drawing ends as `drawing` does. */
function documentDrawn(drawing: () => Promise<void>): PdfDocument {
  const page = {
    number: 1,
    size: { width: 595, height: 842 },
    viewport: (scale: number) => ({ width: 595 * scale, height: 842 * scale, scale, transform: [scale, 0, 0, -scale, 0, 842 * scale] }),
    render: () => ({ promise: drawing(), cancel: () => undefined }),
  } as unknown as PdfPage;
  return { pageCount: 1, page: async () => page };
}

test.each([
  ["a page drawn says nothing", () => Promise.resolve(), null],
  ["a drawing cancelled or failed otherwise says nothing", () => Promise.reject(new Error("Rendering cancelled")), null],
  ["a drawing that gave up as too heavy says so", () => Promise.reject(new Error(PDF_TOO_HEAVY)), PDF_TOO_HEAVY],
])("%s, and the drawing counts as ended", async (_, drawing, failure) => {
  const doc = documentDrawn(drawing);
  const seen: { drawnFrom: PdfDocument | null; failure: string | null } = { drawnFrom: null, failure: null };
  function Page() {
    const { canvas, drawnFrom, failure: said } = usePageCanvas(doc, 1, 1, false);
    Object.assign(seen, { drawnFrom, failure: said });
    return <canvas ref={canvas} />;
  }
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue({} as CanvasRenderingContext2D);
  render(<Page />);
  await waitFor(() => expect(seen.drawnFrom).toBe(doc));
  expect(seen.failure).toBe(failure);
});
