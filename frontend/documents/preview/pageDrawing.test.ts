import { afterEach, expect, test, vi } from "vitest";
import type { PdfDocument, PdfPage } from "../pdf/pdfReader.js";
import { drawPages } from "./pageDrawing.js";

afterEach(() => vi.restoreAllMocks());

/** A document whose pages log when they are measured and when their drawing ends. */
function loggingDocument(pageCount: number, log: string[]): PdfDocument {
  const page = (number: number): PdfPage => ({
    number,
    size: { width: 100, height: 100 },
    viewport: (scale) => ({ width: 100 * scale, height: 100 * scale, scale, transform: [scale, 0, 0, -scale, 0, 100 * scale] }),
    render: () => ({
      promise: new Promise<void>((resolve) => setTimeout(resolve, 5)).then(() => void log.push(`drawn ${number}`)),
      cancel: () => undefined,
    }),
    textItems: async () => [],
    annotations: async () => [],
    drawingOps: async () => [],
    release: () => undefined,
  });
  return {
    pageCount,
    page: async (number) => {
      log.push(`measured ${number}`);
      return page(number);
    },
  };
}

test.each([
  ["page 1", undefined, ["measured 1", "drawn 1", "measured 2"]],
  ["the initial page, with the pages before it laid out to scroll to it", 3, ["measured 1", "measured 2", "measured 3", "drawn 3", "measured 4"]],
])("%s is drawn before the pages after it are measured", async (_name, initialPage, order) => {
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue({} as CanvasRenderingContext2D);
  const scrolled = vi.spyOn(Element.prototype, "scrollIntoView").mockImplementation(() => undefined);
  const log: string[] = [];
  const holder = document.createElement("div");
  const pass = drawPages(holder, loggingDocument(6, log), { scroller: null, initialPage });
  await vi.waitFor(() => expect(holder.querySelectorAll(".pdf-page")).toHaveLength(6));
  pass.stop();
  expect(log.slice(0, order.length)).toEqual(order);
  expect((scrolled.mock.instances as HTMLElement[]).map((element) => element.dataset.page)).toEqual(initialPage ? [String(initialPage)] : []);
});

test("a page's canvas joins the page once its drawing ends, and a pass stopped meanwhile adds none", async () => {
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue({} as CanvasRenderingContext2D);
  const finish: (() => void)[] = [];
  const doc = loggingDocument(1, []);
  const page = await doc.page(1);
  const held: PdfDocument = { pageCount: 1, page: async () => ({ ...page, render: () => ({ promise: new Promise<void>((resolve) => finish.push(resolve)), cancel: () => undefined }) }) };
  for (const stopFirst of [false, true]) {
    const holder = document.createElement("div");
    const pass = drawPages(holder, held, { scroller: null });
    await vi.waitFor(() => expect(finish).toHaveLength(1));
    expect(holder.querySelector(".pdf-page canvas")).toBeNull();
    if (stopFirst) pass.stop();
    finish.pop()?.();
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(holder.querySelector(".pdf-page canvas") !== null).toBe(!stopFirst);
    pass.stop();
  }
});
