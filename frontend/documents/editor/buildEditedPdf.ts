import { toPdfRect } from "../boxes/pageBox.js";
import { DEFAULT_TEXT_COLOUR } from "../fill/fillTemplatePdf.js";
import type { EditablePdf } from "../pdf/pdfWriter.js";
import type { EditorField } from "./editorFields.js";
import type { PageMark } from "./editorMarks.js";

/** Where the baseline sits above the middle of the font's height, in font sizes. */
const BASELINE_RISE = 0.22;

export interface EditedPdfInput {
  /** The document as loaded; null while it has not arrived. */
  bytes: Uint8Array | null;
  fields: readonly EditorField[];
  marks: readonly PageMark[];
  /** The bytes of a stored image, for a logo box that has one. */
  imageBytes: (fileId: string) => Promise<Uint8Array>;
}

async function writeField(pdf: EditablePdf, field: EditorField): Promise<void> {
  if (field.kind === "check") pdf.setTicked(field.name, field.checked);
  else if (field.kind === "choice") {
    // An empty choice leaves the file's own selection as it was.
    if (field.value !== "") await pdf.select(field.name, field.value);
  } else await pdf.setText(field.name, field.value, field.label);
}

async function printMark(pdf: EditablePdf, mark: PageMark, imageBytes: EditedPdfInput["imageBytes"]): Promise<void> {
  const pageIndex = mark.page - 1;
  const size = pdf.pages()[pageIndex];
  if (!size) return;
  const { left, bottom, width: bw, height: bh } = toPdfRect(mark, size);
  if (mark.tool === "image") {
    if (!mark.imageFileId) return;
    const image = await pdf.embedImage(await imageBytes(mark.imageFileId));
    const scale = Math.min(bw / image.width, bh / image.height);
    const w = image.width * scale;
    const h = image.height * scale;
    pdf.drawImage(pageIndex, image, { left: left + (bw - w) / 2, bottom: bottom + (bh - h) / 2, width: w, height: h });
    return;
  }
  if (mark.text.trim() === "") return;
  const font = await pdf.fontFor(mark.tool === "signature" ? "Helvetica-Oblique" : "Helvetica", mark.text);
  const spare = bw - font.widthOfText(mark.text, mark.size);
  const offset = mark.align === "center" ? spare / 2 : mark.align === "right" ? spare : 0;
  // One line at the mark's size, centred on the box's middle; a long text runs past the box.
  const baseline = bottom + bh / 2 - font.height(mark.size) / 2 + BASELINE_RISE * mark.size;
  pdf.drawText(pageIndex, mark.text, { x: left + Math.max(0, offset), y: baseline, font, size: mark.size, colour: DEFAULT_TEXT_COLOUR });
}

/**
 * The document with the fields' values written, the marks printed and the form flattened. A
 * field the file lacks is passed over; a value its field refuses (too long, a character no
 * typeface holds) fails the whole build with a sentence, never a file that silently lacks it.
 * The given bytes stay as they are.
 */
export async function buildEditedPdf({ bytes, fields, marks, imageBytes }: EditedPdfInput): Promise<Uint8Array> {
  if (!bytes) throw new Error("That document is still loading");
  const { EditablePdf } = await import("../pdf/pdfWriter.js");
  const pdf = await EditablePdf.open(bytes);
  // A field the file no longer has (a save flattened the form) is passed over.
  const present = new Set(pdf.fields().map((field) => field.name));
  for (const field of fields) if (present.has(field.name)) await writeField(pdf, field);
  for (const mark of marks) await printMark(pdf, mark, imageBytes);
  try {
    pdf.flatten();
  } catch {
    // The values stay in the fields when the form cannot be flattened.
  }
  return pdf.save();
}
