// The benchmark's page of the product: the file preview, loaded on first use as its hosts load it,
// shown inline with the bytes fetched from the page's origin.
import { createElement } from "react";
import { createRoot } from "react-dom/client";
import { apiClient } from "../../../core/api/index.js";
import { downloadFile } from "../../../core/desktop/index.js";
import { errorText } from "../../../core/errorText.js";
import { Dialog } from "../../../shell/dialog/index.js";
import { openExternalUrl } from "../../../shell/openExternalUrl.js";
import { scrollRegion } from "../../../shell/scrollRegion.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { BENCH_FILE, inked } from "./firstPage.js";

// What the application's frame has loaded before any preview opens (the request layer, the
// shell's hooks, dialog and icons) is loaded here with the page, so the preview's own chunk is
// what an opening loads, as in the application.
Object.assign(window, { benchFrame: [apiClient, downloadFile, errorText, Dialog, openExternalUrl, scrollRegion, useRead, useWrite, WriteButton, Icon] });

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
