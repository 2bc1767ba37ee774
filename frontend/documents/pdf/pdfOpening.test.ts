import { PDFDocument } from "@cantoo/pdf-lib";
import { beforeAll, expect, test } from "vitest";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { openPdf, PDF_EMPTY, PDF_PROTECTED, PDF_UNREADABLE } from "./pdfReader.js";

beforeAll(useRendererInThisThread);

const text = (body: string) => new TextEncoder().encode(body);
const hex = (byte: string) => byte.repeat(32);

// Hand-written files: the renderer rebuilds their cross-reference tables.
const loopingPageTree = text(
  "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [2 0 R] /Count 1 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n",
);
const userPassword = text(
  `%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n4 0 obj << /Filter /Standard /V 1 /R 2 /O <${hex("4f")}> /U <${hex("55")}> /P -4 >> endobj\ntrailer << /Root 1 0 R /Encrypt 4 0 R /ID [<${hex("01")}> <${hex("01")}>] >>\n%%EOF\n`,
);

test.each([
  ["an empty file", new Uint8Array(), PDF_EMPTY],
  ["bytes that are no PDF", text("GIF89a not a document at all"), PDF_UNREADABLE],
  ["a page tree that holds itself", loopingPageTree, PDF_UNREADABLE],
  ["a file that needs a password", userPassword, PDF_PROTECTED],
])("%s fails with a sentence", async (_case, bytes, sentence) => {
  const opening = openPdf(bytes);
  await expect(opening.promise).rejects.toThrow(sentence);
  await opening.destroy();
});

test("a sound file opens with its pages", async () => {
  const doc = await PDFDocument.create();
  doc.addPage([200, 200]);
  const opening = openPdf(await doc.save());
  await expect(opening.promise.then((opened) => opened.pageCount)).resolves.toBe(1);
  await opening.destroy();
});
