// The benchmark's page of the product: the PDF editor opening a stored form, loaded on first use
// as the documents library loads it. It takes the file as it does in the application, through the
// window's request layer (its address, then its bytes), from the bench's server on the page's
// origin; nobody is signed in, so the calls carry no token.
import { createElement } from "react";
import { createRoot } from "react-dom/client";
import { getAuthClient } from "../../../core/backend/authClient.js";
import "./frame.js";
import { BENCH_FORM_ID, inked } from "./firstPage.js";

const holder = document.getElementById("root");
if (!holder) throw new Error("the page has no root");
const root = createRoot(holder);

// A signed-in window has made its auth client before any tool opens.
void getAuthClient().then(() => {
  window.benchOpening = {
    async open() {
      const started = performance.now();
      const { PdfEditor } = await import("../../editor/PdfEditor.js");
      root.render(createElement(PdfEditor, { fileId: BENCH_FORM_ID, filename: "Order form.pdf", onClose: () => undefined }));
      await inked(() => document.querySelector<HTMLCanvasElement>('[data-testid="editor-page"] canvas'));
      return performance.now() - started;
    },
    async close() {
      root.render(null);
    },
  };
});
