import {
  EncryptedPDFError,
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
} from "@cantoo/pdf-lib";
import type { PageSize, PdfRect } from "../boxes/pageBox.js";
import { cannotDraw, PDF_EMPTY, PDF_IMAGE, PDF_LOCKED, PDF_PROTECTED, PDF_UNREADABLE, PDF_UNWRITABLE, tooLong } from "./pdfSentences.js";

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

/**
 * A face embedded in one document and measured by its own metrics: the standard face asked for,
 * or the product's typeface for text the standard faces cannot encode.
 */
export interface WriterFont {
  face: StandardFace | "unicode";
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

/** A failure the user reads as it is: its message is one of the writer's sentences. */
export class PdfProblem extends Error {}

/** Every failure of the library reaches the user as a sentence; the writer's own pass through. */
export function writerFailure(failure: unknown): PdfProblem {
  if (failure instanceof PdfProblem) return failure;
  return new PdfProblem(failure instanceof EncryptedPDFError ? PDF_LOCKED : PDF_UNWRITABLE, { cause: failure });
}

/** What the opening of a file for writing failed on, as a sentence. */
function openFailure(failure: unknown): PdfProblem {
  const message = failure instanceof Error ? failure.message : "";
  return new PdfProblem(failure instanceof EncryptedPDFError || /password/i.test(message) ? PDF_PROTECTED : PDF_UNREADABLE, { cause: failure });
}

/** Tab, line feed and carriage return are laid out by the caller, never drawn. */
const drawnCharacters = (text: string) => Array.from(text).filter((character) => !/[\t\n\r]/.test(character));

const measured = (face: WriterFont["face"], font: PDFFont): WriterFont => ({
  face,
  font,
  widthOfText: (text, size) => font.widthOfTextAtSize(text, size),
  height: (size) => font.heightAtSize(size, { descender: true }),
});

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
  #unicode: Promise<WriterFont> | null = null;
  /** Opened without a password from a file whose owner forbids changes. */
  readonly locked: boolean;

  private constructor(doc: PDFDocument, locked = false) {
    this.#doc = doc;
    this.locked = locked;
  }

  #changing(): void {
    if (this.locked) throw new PdfProblem(PDF_LOCKED);
  }

  /**
   * The form's fields by name, read once: the library walks the whole form for each name it is asked,
   * filling changes values in place, and only flattening changes which fields there are.
   */
  #named: Map<string, PDFField> | null = null;

  /** Each name's first field, as the library's own lookup finds it; `all` when the caller has just read them. */
  #byName(all?: PDFField[]): Map<string, PDFField> {
    if (this.#named) return this.#named;
    const named = new Map<string, PDFField>();
    for (const field of all ?? this.#doc.getForm().getFields()) if (!named.has(field.getName())) named.set(field.getName(), field);
    this.#named = named;
    return named;
  }

  #field(name: string): PDFField {
    const field = this.#byName().get(name);
    if (!field) throw new Error(`the form has no field named ${name}`);
    return field;
  }

  #text(name: string): PDFTextField {
    const field = this.#field(name);
    if (field instanceof PDFTextField) return field;
    throw new Error(`${name} is not a text field`);
  }

  #box(name: string): PDFCheckBox {
    const field = this.#field(name);
    if (field instanceof PDFCheckBox) return field;
    throw new Error(`${name} is not a tick box`);
  }

  /**
   * Opens a copy of `bytes`. A file that opens without a password but forbids changes is read,
   * and every change to it fails with a sentence that says so; one that needs a password fails.
   */
  static async open(bytes: Uint8Array): Promise<EditablePdf> {
    if (bytes.length === 0) throw new PdfProblem(PDF_EMPTY);
    try {
      return new EditablePdf(await PDFDocument.load(bytes.slice()));
    } catch (failure) {
      if (!(failure instanceof EncryptedPDFError)) throw openFailure(failure);
    }
    try {
      return new EditablePdf(await PDFDocument.load(bytes.slice(), { password: "" }), true);
    } catch (failure) {
      throw openFailure(failure);
    }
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
    const all = this.#doc.getForm().getFields();
    this.#byName(all);
    return all.map((field) => {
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
    return this.#text(name).getText() ?? "";
  }

  isMultiline(name: string): boolean {
    return this.#text(name).isMultiline();
  }

  /** The field's /MaxLen; null without one. */
  maxLength(name: string): number | null {
    return this.#text(name).getMaxLength() ?? null;
  }

  /**
   * Writes a text field's value; a value over the field's limit fails with a sentence, and one
   * the standard faces cannot encode is drawn in the product's typeface.
   */
  async setText(name: string, text: string, label = name): Promise<void> {
    this.#changing();
    try {
      const field = this.#text(name);
      const limit = field.getMaxLength();
      if (limit !== undefined && text.length > limit) throw new PdfProblem(tooLong(label, limit));
      field.setText(text);
      const font = await this.#faceFor([text]);
      if (font) field.updateAppearances(font.font);
    } catch (failure) {
      throw writerFailure(failure);
    }
  }

  isTicked(name: string): boolean {
    return this.#box(name).isChecked();
  }

  setTicked(name: string, ticked: boolean): void {
    this.#changing();
    try {
      const box = this.#box(name);
      if (ticked) box.check();
      else box.uncheck();
    } catch (failure) {
      throw writerFailure(failure);
    }
  }

  #choice(name: string): PDFDropdown | PDFOptionList {
    const field = this.#field(name);
    if (field instanceof PDFDropdown || field instanceof PDFOptionList) return field;
    throw new Error(`${name} is not a drop-down or a list`);
  }

  options(name: string): string[] {
    return this.#choice(name).getOptions();
  }

  selected(name: string): string[] {
    return this.#choice(name).getSelected();
  }

  /** Chooses one option; a drop-down or list whose options need it is drawn in the product's typeface. */
  async select(name: string, option: string): Promise<void> {
    this.#changing();
    try {
      const choice = this.#choice(name);
      choice.select(option);
      const font = await this.#faceFor([option, ...choice.getOptions()]);
      if (font) choice.updateAppearances(font.font);
    } catch (failure) {
      throw writerFailure(failure);
    }
  }

  /** Embeds a standard face once per document. */
  embedFont(face: StandardFace): Promise<WriterFont> {
    let font = this.#fonts.get(face);
    if (!font) {
      font = this.#doc.embedFont(face).then((embedded) => measured(face, embedded));
      this.#fonts.set(face, font);
    }
    return font;
  }

  /**
   * The face to draw `text` in: the standard face asked for when it encodes every character,
   * else the product's typeface. A character neither holds fails with a sentence naming it.
   */
  async fontFor(face: StandardFace, text: string): Promise<WriterFont> {
    const standard = await this.embedFont(face);
    return (await this.#faceFor([text], standard)) ?? standard;
  }

  /** The product's typeface when some of `texts` is outside `standard` (Helvetica when not given); else null. */
  async #faceFor(texts: readonly string[], standard?: WriterFont): Promise<WriterFont | null> {
    const characters = texts.flatMap(drawnCharacters);
    const encodes = new Set((standard ?? (await this.embedFont("Helvetica"))).font.getCharacterSet());
    if (characters.every((character) => encodes.has(character.codePointAt(0) ?? 0))) return null;
    const unicode = await this.#unicodeFace();
    const holds = new Set(unicode.font.getCharacterSet());
    const missing = characters.find((character) => !holds.has(character.codePointAt(0) ?? 0));
    if (missing !== undefined) throw new PdfProblem(cannotDraw(missing));
    return unicode;
  }

  /** Embeds the product's typeface once per document, as a subset of the characters drawn in it. */
  #unicodeFace(): Promise<WriterFont> {
    this.#unicode ??= Promise.all([import("@cantoo/fontkit"), import("./unicodeFace.js")]).then(async ([fontkit, face]) => {
      this.#doc.registerFontkit(fontkit.default);
      return measured("unicode", await this.#doc.embedFont(face.unicodeFaceBytes(), { subset: true }));
    });
    return this.#unicode;
  }

  /** Embeds a PNG (told by its first two bytes) or else a JPEG. */
  async embedImage(bytes: Uint8Array): Promise<WriterImage> {
    try {
      const image = isPng(bytes) ? await this.#doc.embedPng(bytes) : await this.#doc.embedJpg(bytes);
      return { width: image.width, height: image.height, image };
    } catch (failure) {
      throw new PdfProblem(PDF_IMAGE, { cause: failure });
    }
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
    this.#changing();
    this.#named = null;
    const form = this.#doc.getForm();
    try {
      for (const field of form.getFields()) {
        if (field.acroField.getWidgets().some((widget) => this.#widgetPage(widget) < 0)) form.acroForm.removeField(field.acroField);
      }
      form.flatten();
    } catch (failure) {
      throw writerFailure(failure);
    }
  }

  async save(): Promise<Uint8Array> {
    this.#changing();
    try {
      return await this.#doc.save();
    } catch (failure) {
      throw writerFailure(failure);
    }
  }
}
