// The benchmark's page of the product: the file preview, loaded on first use as its hosts load it,
// shown inline with the bytes fetched from the page's origin.
import { createElement } from "react";
import { createRoot } from "react-dom/client";
import "./frame.js";
import { BENCH_FILE, inked } from "./firstPage.js";

const holder = document.getElementById("root");
if (!holder) throw new Error("the page has no root");
const root = createRoot(holder);
const bytes = async () => new Uint8Array(await (await fetch(BENCH_FILE)).arrayBuffer());

window.benchOpening = {
  async open() {
    const started = performance.now();
    const { FilePreview } = await import("../../preview/FilePreview.js");
    root.render(createElement(FilePreview, { filename: "Clauses.pdf", mimeType: "application/pdf", bytes, inline: true, onClose: () => undefined }));
    await inked(() => document.querySelector<HTMLCanvasElement>('.pdf-page[data-page="1"] canvas'));
    return performance.now() - started;
  },
  async close() {
    root.render(null);
  },
};
