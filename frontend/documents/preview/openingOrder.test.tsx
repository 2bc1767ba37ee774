import { cleanup, render } from "@testing-library/react";
import type * as Pdfjs from "pdfjs-dist";
import type { ReactElement } from "react";
import { afterEach, beforeAll, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";

// The renderer's workers are counted: a window starts one when the renderer has loaded.
const started = vi.hoisted(() => ({ workers: 0 }));
vi.mock("pdfjs-dist", async (original) => {
  const pdfjs = await original<typeof Pdfjs>();
  class CountedWorker extends pdfjs.PDFWorker {
    constructor(...options: ConstructorParameters<typeof pdfjs.PDFWorker>) {
      super(...options);
      started.workers += 1;
    }
  }
  return { ...pdfjs, PDFWorker: CountedWorker };
});

beforeAll(useRendererInThisThread);
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const held = () => new Promise<never>(() => undefined);

test.each<[string, () => Promise<ReactElement>]>([
  [
    "the file preview",
    async () => {
      const { FilePreview } = await import("./FilePreview.js");
      return <FilePreview filename="Contract.pdf" mimeType="application/pdf" bytes={held} onClose={() => undefined} />;
    },
  ],
  [
    "the PDF editor",
    async () => {
      vi.spyOn(apiClient, "fileBytes").mockImplementation(held);
      const { PdfEditor } = await import("../editor/PdfEditor.js");
      return <PdfEditor fileId="f-1" filename="Form.pdf" onClose={() => undefined} />;
    },
  ],
])("%s loads the renderer while the file is still coming", async (_name, screen) => {
  // Each screen starts from a window that has not loaded the renderer yet; the file never comes.
  vi.resetModules();
  const before = started.workers;
  render(await screen());
  await vi.waitFor(() => expect(started.workers).toBe(before + 1));
});
