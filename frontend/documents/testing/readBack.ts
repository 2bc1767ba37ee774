import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { PDFDocument } from "@cantoo/pdf-lib";
import { getDocument } from "pdfjs-dist/legacy/build/pdf.mjs";

// The renderer reads the standard faces' widths from its own folder when a file names one without embedding it.
const standardFontDataUrl = join(dirname(createRequire(import.meta.url).resolve("pdfjs-dist/package.json")), "standard_fonts/");

/** A written PDF as a reader meets it: each page's text in drawing order, and the form fields left in it. */
export async function readBack(bytes: Uint8Array): Promise<{ pages: string[]; fields: string[] }> {
  const fields = (await PDFDocument.load(bytes)).getForm().getFields().map((field) => field.getName());
  const doc = await getDocument({ data: bytes.slice(), isEvalSupported: false, useWasm: false, standardFontDataUrl }).promise;
  const pages: string[] = [];
  for (let n = 1; n <= doc.numPages; n++) {
    const content = await (await doc.getPage(n)).getTextContent();
    pages.push(content.items.map((item) => ("str" in item ? item.str : "")).join(""));
  }
  await doc.destroy();
  return { pages, fields };
}
