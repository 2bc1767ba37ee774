// The editor's baseline: the renderer and the PDF writer used directly. Both load while the form
// comes (its address asked of the server, then its bytes, as the editor takes a stored file); then
// the renderer draws page 1 at the editor's zoom while the writer reads every field's name, value,
// page and first widget's place. An opening counts to page 1's ink and ends once the fields are
// read too. The renderer's worker is kept for the page's life.
import type * as PdfLib from "@cantoo/pdf-lib";
import type { PDFDocument, PDFField } from "@cantoo/pdf-lib";
import type { PDFDocumentProxy, PDFWorker } from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import { apiBase } from "../../../core/backend/settings.js";
import { BENCH_FORM_ID } from "./firstPage.js";
import { drawPageOne } from "./rendererPage.js";

type Writer = typeof PdfLib;

let worker: PDFWorker | null = null;
let doc: PDFDocumentProxy | null = null;

async function formBytes(): Promise<Uint8Array> {
  const { url } = (await (await fetch(`${apiBase}/v1/files/${BENCH_FORM_ID}/url`)).json()) as { url: string };
  return new Uint8Array(await (await fetch(url)).arrayBuffer());
}

function valueOf(writer: Writer, field: PDFField): string | boolean {
  if (field instanceof writer.PDFTextField) return field.getText() ?? "";
  if (field instanceof writer.PDFCheckBox) return field.isChecked();
  if (field instanceof writer.PDFDropdown || field instanceof writer.PDFOptionList) return field.getSelected()[0] ?? "";
  return "";
}

function readFields(writer: Writer, form: PDFDocument) {
  const pages = form.getPages().map((page) => page.ref);
  return form
    .getForm()
    .getFields()
    .map((field) => {
      const widget = field.acroField.getWidgets()[0];
      const page = widget?.P();
      return { name: field.getName(), value: valueOf(writer, field), page: page ? pages.indexOf(page) + 1 : 1, rect: widget?.getRectangle() ?? null };
    });
}

window.benchOpening = {
  async open() {
    const started = performance.now();
    const [pdfjs, writer, bytes] = await Promise.all([import("pdfjs-dist"), import("@cantoo/pdf-lib"), formBytes()]);
    pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;
    worker ??= new pdfjs.PDFWorker();
    const fields = writer.PDFDocument.load(bytes).then((form) => readFields(writer, form));
    const opened = await drawPageOne(pdfjs, bytes.slice(), worker, 1.25);
    doc = opened.doc;
    const shown = performance.now() - started;
    await Promise.all([opened.drawn, fields]);
    return shown;
  },
  async close() {
    document.body.replaceChildren();
    await doc?.destroy();
    doc = null;
  },
};
