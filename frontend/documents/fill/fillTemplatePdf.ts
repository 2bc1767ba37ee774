import type { TemplateField } from "../../core/contract/index.js";
import { toPdfRect } from "../boxes/pageBox.js";
import type { EditablePdf } from "../pdf/pdfWriter.js";
import { LINE_HEIGHT, fitText, parseHexColour, standardFontFor, type Rgb } from "./textLayout.js";

/** What the fill needs of an open PDF. */
export type FillablePdf = Pick<
  EditablePdf,
  "pages" | "fields" | "setText" | "fontFor" | "embedImage" | "drawRectangle" | "drawImage" | "drawText" | "flatten" | "save"
>;

export const DEFAULT_TEXT_COLOUR: Rgb = { red: 0.05, green: 0.09, blue: 0.16 };
const WHITE: Rgb = { red: 1, green: 1, blue: 1 };
const DEFAULT_SIZE = 11;
/** The cover stays this far inside the box on every side. */
const MASK_INSET = 0.5;
/** Where the baseline sits above the bottom of its line, in font sizes. */
const BASELINE_RISE = 0.24;

export type BoxValues = Readonly<Record<string, string>>;
export type BoxImages = ReadonlyMap<string, Uint8Array>;

/** A value typed for a box; keys are looked up as the map's own. */
const valueOf = (values: BoxValues, key: string) => (Object.hasOwn(values, key) ? (values[key] ?? "") : "");

/**
 * Prints the boxes' values and images onto `pdf`, flattens its form and gives the saved bytes.
 * A box on a page the PDF lacks, without a position, without a value or without an image is
 * passed over; a form field named like a box takes the value instead of a drawing over it (one
 * that cannot take it leaves the value printed instead), so it shows once. A
 * text box's cover is drawn whether or not a value follows (it hides the wording it replaces); a
 * picture box's only under a picture, so the page's own logo stays where none is given.
 */
export async function fillInto(pdf: FillablePdf, boxes: readonly TemplateField[], values: BoxValues, images: BoxImages): Promise<Uint8Array> {
  const pages = pdf.pages();
  for (const box of boxes) {
    const pageIndex = (box.rect?.page ?? 0) - 1;
    const page = pages[pageIndex];
    if (!box.rect || !page) continue;
    const { left, bottom, width: bw, height: bh } = toPdfRect(box.rect, page);
    const top = bottom + bh;

    const cover = () => {
      if (!box.mask) return;
      const rect = { left: left + MASK_INSET, bottom: bottom + MASK_INSET, width: Math.max(0, bw - 2 * MASK_INSET), height: Math.max(0, bh - 2 * MASK_INSET) };
      pdf.drawRectangle(pageIndex, rect, parseHexColour(box.maskColor, WHITE));
    };

    if (box.kind === "IMAGE") {
      const bytes = images.get(box.key);
      if (!bytes) continue;
      const image = await pdf.embedImage(bytes);
      cover();
      const scale = Math.min(bw / image.width, bh / image.height);
      const w = image.width * scale;
      const h = image.height * scale;
      pdf.drawImage(pageIndex, image, { left: left + (bw - w) / 2, bottom: bottom + (bh - h) / 2, width: w, height: h });
      continue;
    }

    cover();
    const value = valueOf(values, box.key).trim();
    if (value === "") continue;
    // A field that cannot take the value (it refuses the text, or its appearance cannot be made)
    // leaves the value to be printed over it, as if there were none.
    if (hasTextField(pdf, box.key) && (await pdf.setText(box.key, value, box.label || box.key).then(() => true, () => false))) continue;

    const font = await pdf.fontFor(standardFontFor(box), value);
    const inset = Math.min(3, 0.05 * bw);
    const usable = Math.max(1, bw - 2 * inset);
    const { size, lines } = fitText(value, font, box.size || DEFAULT_SIZE, usable, bh, box.multiline);
    const lineHeight = LINE_HEIGHT * size;
    const blockTop = top - bh / 2 + (lines.length * lineHeight) / 2;
    const colour = parseHexColour(box.color, DEFAULT_TEXT_COLOUR);
    lines.forEach((line, i) => {
      const spare = usable - font.widthOfText(line, size);
      const offset = box.align === "center" ? spare / 2 : box.align === "right" ? spare : 0;
      pdf.drawText(pageIndex, line, { x: left + inset + Math.max(0, offset), y: blockTop - lineHeight * (i + 1) + BASELINE_RISE * size, font, size, colour });
    });
  }
  try {
    pdf.flatten();
  } catch {
    // A form that cannot be flattened still carries the printed values.
  }
  return pdf.save();
}

/** Whether the PDF has its own text field of that name, to take the value instead of a drawing. */
const hasTextField = (pdf: FillablePdf, name: string) => pdf.fields().some((field) => field.name === name && field.kind === "text");

/** The template's PDF filled in; the given bytes stay as they are. */
export async function fillTemplatePdf(templatePdf: Uint8Array, boxes: readonly TemplateField[], values: BoxValues, images: BoxImages): Promise<Uint8Array> {
  const { EditablePdf } = await import("../pdf/pdfWriter.js");
  return fillInto(await EditablePdf.open(templatePdf), boxes, values, images);
}
