import {
  PDFCheckBox,
  PDFDocument,
  PDFDropdown,
  PDFOptionList,
  PDFTextField,
  rgb,
  type PDFField,
  type PDFFont,
  type PDFImage,
  type PDFWidgetAnnotation,
  type StandardFonts,
} from "pdf-lib";
import type { PageSize, PdfRect } from "../boxes/pageBox.js";

/** The twelve standard faces: printed by name, never embedded as font files. */
export const STANDARD_FACES = [
  "Helvetica",
  "Helvetica-Bold",
  "Helvetica-Oblique",
  "Helvetica-BoldOblique",
  "Times-Roman",
  "Times-Bold",
  "Times-Italic",
  "Times-BoldItalic",
  "Courier",
  "Courier-Bold",
  "Courier-Oblique",
  "Courier-BoldOblique",
] as const satisfies readonly `${StandardFonts}`[];

export type StandardFace = (typeof STANDARD_FACES)[number];

/** A standard face embedded in one document, measured by its standard metrics. */
export interface WriterFont {
  face: StandardFace;
  widthOfText: (text: string, size: number) => number;
  /** From the ascender down to the descender. */
  height: (size: number) => number;
  font: PDFFont;
}

export interface WriterImage {
  width: number;
  height: number;
  image: PDFImage;
}

/** Red, green and blue from 0 to 1. */
export interface Colour {
  red: number;
  green: number;
  blue: number;
}

export type FieldKind = "text" | "checkbox" | "dropdown" | "list" | "other";

export interface FormFieldInfo {
  name: string;
  kind: FieldKind;
  /** The first widget's rectangle, x1, y1, x2, y2 in PDF coordinates; null without a widget. */
  widgetRect: [number, number, number, number] | null;
  /** 0-based page of the first widget; null when it names no page of this document. */
  pageIndex: number | null;
}

const kindOf = (field: PDFField): FieldKind =>
  field instanceof PDFTextField
    ? "text"
    : field instanceof PDFCheckBox
      ? "checkbox"
      : field instanceof PDFDropdown
        ? "dropdown"
        : field instanceof PDFOptionList
          ? "list"
          : "other";

const isPng = (bytes: Uint8Array) => bytes[0] === 137 && bytes[1] === 80;

/** A PDF open for filling, drawing and saving. */
export class EditablePdf {
  readonly #doc: PDFDocument;
  readonly #fonts = new Map<StandardFace, Promise<WriterFont>>();

  private constructor(doc: PDFDocument) {
    this.#doc = doc;
  }

  /** Opens a copy of `bytes`. */
  static async open(bytes: Uint8Array): Promise<EditablePdf> {
    return new EditablePdf(await PDFDocument.load(bytes.slice()));
  }

  static async create(): Promise<EditablePdf> {
    return new EditablePdf(await PDFDocument.create());
  }

  pages(): PageSize[] {
    return this.#doc.getPages().map((page) => page.getSize());
  }

  addPage(size: PageSize): number {
    this.#doc.addPage([size.width, size.height]);
    return this.#doc.getPageCount() - 1;
  }

  /** 0-based page of a widget: the page it names, else the page that lists it; -1 for none. */
  #widgetPage(widget: PDFWidgetAnnotation): number {
    const pages = this.#doc.getPages();
    const named = widget.P();
    const byName = named ? pages.findIndex((page) => page.ref.toString() === named.toString()) : -1;
    if (byName >= 0) return byName;
    return pages.findIndex((page) =>
      (page.node.Annots()?.asArray() ?? []).some((ref) => this.#doc.context.lookup(ref) === widget.dict),
    );
  }

  fields(): FormFieldInfo[] {
    return this.#doc
      .getForm()
      .getFields()
      .map((field) => {
        const widget = field.acroField.getWidgets()[0];
        const r = widget?.getRectangle();
        const pageIndex = widget ? this.#widgetPage(widget) : -1;
        return {
          name: field.getName(),
          kind: kindOf(field),
          widgetRect: r ? [r.x, r.y, r.x + r.width, r.y + r.height] : null,
          pageIndex: pageIndex >= 0 ? pageIndex : null,
        };
      });
  }

  readText(name: string): string {
    return this.#doc.getForm().getTextField(name).getText() ?? "";
  }

  isMultiline(name: string): boolean {
    return this.#doc.getForm().getTextField(name).isMultiline();
  }

  setText(name: string, text: string): void {
    this.#doc.getForm().getTextField(name).setText(text);
  }

  isTicked(name: string): boolean {
    return this.#doc.getForm().getCheckBox(name).isChecked();
  }

  setTicked(name: string, ticked: boolean): void {
    const box = this.#doc.getForm().getCheckBox(name);
    if (ticked) box.check();
    else box.uncheck();
  }

  #choice(name: string): PDFDropdown | PDFOptionList {
    const field = this.#doc.getForm().getField(name);
    if (field instanceof PDFDropdown || field instanceof PDFOptionList) return field;
    throw new Error(`${name} is not a drop-down or a list`);
  }

  options(name: string): string[] {
    return this.#choice(name).getOptions();
  }

  selected(name: string): string[] {
    return this.#choice(name).getSelected();
  }

  select(name: string, option: string): void {
    this.#choice(name).select(option);
  }

  /** Embeds a standard face once per document. */
  embedFont(face: StandardFace): Promise<WriterFont> {
    let font = this.#fonts.get(face);
    if (!font) {
      font = this.#doc.embedFont(face).then((embedded) => ({
        face,
        font: embedded,
        widthOfText: (text, size) => embedded.widthOfTextAtSize(text, size),
        height: (size) => embedded.heightAtSize(size, { descender: true }),
      }));
      this.#fonts.set(face, font);
    }
    return font;
  }

  /** Embeds a PNG (told by its first two bytes) or else a JPEG. */
  async embedImage(bytes: Uint8Array): Promise<WriterImage> {
    const image = isPng(bytes) ? await this.#doc.embedPng(bytes) : await this.#doc.embedJpg(bytes);
    return { width: image.width, height: image.height, image };
  }

  #page(pageIndex: number) {
    return this.#doc.getPage(pageIndex);
  }

  /** A filled rectangle without a border. */
  drawRectangle(pageIndex: number, rect: PdfRect, colour: Colour): void {
    this.#page(pageIndex).drawRectangle({
      x: rect.left,
      y: rect.bottom,
      width: rect.width,
      height: rect.height,
      color: rgb(colour.red, colour.green, colour.blue),
      borderWidth: 0,
    });
  }

  drawImage(pageIndex: number, image: WriterImage, rect: PdfRect): void {
    this.#page(pageIndex).drawImage(image.image, { x: rect.left, y: rect.bottom, width: rect.width, height: rect.height });
  }

  /** One line of text from a baseline start point. */
  drawText(pageIndex: number, text: string, at: { x: number; y: number; font: WriterFont; size: number; colour: Colour }): void {
    const { red, green, blue } = at.colour;
    this.#page(pageIndex).drawText(text, { x: at.x, y: at.y, font: at.font.font, size: at.size, color: rgb(red, green, blue) });
  }

  /**
   * The fields' appearances become page content and the form is emptied. A field with a widget
   * on no page has nowhere to be drawn and is dropped instead of stopping the rest.
   */
  flatten(): void {
    const form = this.#doc.getForm();
    for (const field of form.getFields()) {
      if (field.acroField.getWidgets().some((widget) => this.#widgetPage(widget) < 0)) form.acroForm.removeField(field.acroField);
    }
    form.flatten();
  }

  save(): Promise<Uint8Array> {
    return this.#doc.save();
  }
}
