// Test files made on the spot with the PDF writer and a canvas: forms, artwork, long documents
// and images, so that no binary from elsewhere sits in the repository.
import { readFileSync } from "node:fs";
import { createCanvas } from "@napi-rs/canvas";
import {
  PDFArray,
  PDFDocument,
  PDFHexString,
  PDFName,
  StandardFonts,
  beginText,
  concatTransformationMatrix,
  drawObject,
  endText,
  moveText,
  setFontAndSize,
  showText,
  popGraphicsState,
  pushGraphicsState,
  rgb,
  type PDFPage,
} from "@cantoo/pdf-lib";

/** A picture `width` × `height` pixels: a blue field with an orange bar, as PNG or JPEG. */
export function makeImage(type: "png" | "jpeg", width = 200, height = 100): Uint8Array {
  const canvas = createCanvas(width, height);
  const context = canvas.getContext("2d");
  context.fillStyle = "#1d4ed8";
  context.fillRect(0, 0, width, height);
  context.fillStyle = "#f97316";
  context.fillRect(width / 4, height / 3, width / 2, height / 3);
  return new Uint8Array(type === "png" ? canvas.encodeSync("png") : canvas.encodeSync("jpeg", 90));
}

/** Every kind of form field, one field without a widget and one widget on no page. */
export async function makeFormPdf(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const page = doc.addPage([595, 842]);
  const form = doc.getForm();
  const name = form.createTextField("customer.name");
  name.setText("Acme Ltd");
  name.addToPage(page, { x: 60, y: 740, width: 240, height: 22 });
  const notes = form.createTextField("notes");
  notes.enableMultiline();
  notes.setText("First line\nSecond line");
  notes.addToPage(page, { x: 60, y: 620, width: 300, height: 90 });
  const tick = form.createCheckBox("approved");
  tick.check();
  tick.addToPage(page, { x: 60, y: 580, width: 16, height: 16 });
  const currency = form.createDropdown("currency");
  currency.addOptions(["EUR", "SEK", "USD"]);
  currency.select("SEK");
  currency.addToPage(page, { x: 60, y: 540, width: 120, height: 22 });
  const ports = form.createOptionList("ports");
  ports.addOptions(["Gothenburg", "Hamburg", "Rotterdam"]);
  ports.select("Hamburg");
  ports.addToPage(page, { x: 60, y: 450, width: 160, height: 70 });
  const mode = form.createRadioGroup("mode");
  mode.addOptionToPage("sea", page, { x: 60, y: 410, width: 14, height: 14 });
  mode.addOptionToPage("air", page, { x: 100, y: 410, width: 14, height: 14 });
  mode.select("air");
  form.createTextField("unplaced");
  const loose = form.createTextField("loose");
  loose.addToPage(page, { x: 300, y: 300, width: 100, height: 20 });
  const widget = loose.acroField.getWidgets()[0];
  widget?.dict.delete(PDFName.of("P"));
  const annots = page.node.Annots();
  if (annots && widget) {
    const kept = annots.asArray().filter((ref) => doc.context.lookup(ref) !== widget.dict);
    page.node.set(PDFName.of("Annots"), doc.context.obj(kept));
  }
  return doc.save();
}

/** A form of `pages` pages, each with its heading and four fields: a name, a note, a tick box and a choice. */
export async function makeFormPages(pages = 3): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  const form = doc.getForm();
  for (let n = 1; n <= pages; n += 1) {
    const page = doc.addPage([595, 842]);
    page.drawText(`Order form, page ${n}`, { x: 60, y: 780, size: 20, font });
    const name = form.createTextField(`page${n}.name`);
    name.setText(`Customer ${n}`);
    name.addToPage(page, { x: 60, y: 700, width: 240, height: 22 });
    const notes = form.createTextField(`page${n}.notes`);
    notes.enableMultiline();
    notes.addToPage(page, { x: 60, y: 580, width: 300, height: 90 });
    form.createCheckBox(`page${n}.approved`).addToPage(page, { x: 60, y: 540, width: 16, height: 16 });
    const currency = form.createDropdown(`page${n}.currency`);
    currency.addOptions(["EUR", "SEK", "USD"]);
    currency.select("SEK");
    currency.addToPage(page, { x: 60, y: 500, width: 120, height: 22 });
  }
  return doc.save();
}

/** A page of artwork: outlined boxes under "NAME:" style labels, a picture and value lines. */
export async function makeArtworkPdf(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const page = doc.addPage([595, 842]);
  const font = await doc.embedFont(StandardFonts.Helvetica);
  const bold = await doc.embedFont(StandardFonts.HelveticaBold);
  const fromTop = (yTop: number, height = 0) => 842 - yTop - height;
  page.drawText("DELIVERY NOTE", { x: 60, y: fromTop(60, 18), size: 18, font: bold });
  const boxes = [
    { label: "NAME:", yTop: 120 },
    { label: "ADDRESS:", yTop: 190 },
  ];
  for (const { label, yTop } of boxes) {
    page.drawText(label, { x: 60, y: fromTop(yTop - 16, 10) + 2, size: 10, font });
    page.drawRectangle({ x: 60, y: fromTop(yTop, 30), width: 260, height: 30, borderColor: rgb(0, 0, 0), borderWidth: 1 });
  }
  page.drawRectangle({ x: 60, y: fromTop(260, 30), width: 260, height: 30, color: rgb(1, 0.95, 0.8), borderColor: rgb(0, 0, 0), borderWidth: 1 });
  page.drawText("Order 4711", { x: 66, y: fromTop(268, 10) + 2, size: 10, font });
  const logo = await doc.embedPng(makeImage("png"));
  page.drawImage(logo, { x: 380, y: fromTop(60, 60), width: 120, height: 60 });
  page.drawText("Ship by 12/03/2027 from Gothenburg", { x: 60, y: fromTop(360, 10) + 2, size: 10, font });
  page.drawText("Total: 1 250,00 SEK", { x: 60, y: fromTop(390, 10) + 2, size: 10, font });
  return doc.save();
}

/** A document of `pages` pages, each with its number and a passage naming it. */
export async function makeLongPdf(pages = 75): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (let n = 1; n <= pages; n += 1) {
    const page = doc.addPage([595, 842]);
    page.drawText(`Page ${n}`, { x: 60, y: 780, size: 20, font });
    page.drawText(`Clause ${n}: the carrier delivers the goods`, { x: 60, y: 740, size: 11, font });
    page.drawText(`to the   consignee named on page ${n}.`, { x: 60, y: 726, size: 11, font });
  }
  return doc.save();
}

/** A JPEG 2000 codestream of a uniform grey picture: every code-block empty, so it decodes to mid-grey. */
export function makeJpeg2000(width: number, height: number): Uint8Array {
  const u16 = (v: number) => [(v >> 8) & 0xff, v & 0xff];
  const u32 = (v: number) => [...u16(v >>> 16), ...u16(v & 0xffff)];
  return new Uint8Array([
    ...[0xff, 0x4f],
    ...[0xff, 0x51, ...u16(41), ...u16(0), ...u32(width), ...u32(height), ...u32(0), ...u32(0), ...u32(width), ...u32(height), ...u32(0), ...u32(0), ...u16(1), 7, 1, 1],
    ...[0xff, 0x52, ...u16(12), 0, 0, ...u16(1), 0, 0, 4, 4, 0, 1],
    ...[0xff, 0x5c, ...u16(4), 0x40, 0x48],
    ...[0xff, 0x90, ...u16(10), ...u16(0), ...u32(15), 0, 1],
    ...[0xff, 0x93, 0x00],
    ...[0xff, 0xd9],
  ]);
}

function drawJpeg2000(doc: PDFDocument, page: PDFPage, at: { x: number; y: number; width: number; height: number }) {
  const stream = doc.context.stream(makeJpeg2000(64, 32), {
    Type: "XObject",
    Subtype: "Image",
    Width: 64,
    Height: 32,
    ColorSpace: "DeviceGray",
    BitsPerComponent: 8,
    Filter: "JPXDecode",
  });
  const name = page.node.newXObject("Jpx", doc.context.register(stream));
  page.pushOperators(pushGraphicsState(), concatTransformationMatrix(at.width, 0, 0, at.height, at.x, at.y), drawObject(name), popGraphicsState());
}

/**
 * Text in an embedded TrueType face through a predefined character map (fetched by the renderer
 * on demand), a JPEG 2000 picture and a form field.
 */
export async function makeRichPdf(fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const page = doc.addPage([595, 842]);
  const context = doc.context;
  const file = context.flateStream(readFileSync(fontPath));
  const descriptor = context.obj({
    Type: "FontDescriptor",
    FontName: "DejaVuSans",
    Flags: 32,
    FontBBox: [-1021, -463, 1793, 1232],
    ItalicAngle: 0,
    Ascent: 928,
    Descent: -236,
    CapHeight: 729,
    StemV: 80,
    FontFile2: context.register(file),
  });
  const cidFont = context.obj({
    Type: "Font",
    Subtype: "CIDFontType2",
    BaseFont: "DejaVuSans",
    CIDSystemInfo: { Registry: PDFHexString.fromText("Adobe"), Ordering: PDFHexString.fromText("GB1"), Supplement: 2 },
    FontDescriptor: context.register(descriptor),
    CIDToGIDMap: "Identity",
    DW: 600,
  });
  const type0 = context.obj({
    Type: "Font",
    Subtype: "Type0",
    BaseFont: "DejaVuSans",
    Encoding: "UniGB-UCS2-H",
    DescendantFonts: PDFArray.withContext(context),
  });
  (type0.get(PDFName.of("DescendantFonts")) as PDFArray).push(context.register(cidFont));
  const fontName = page.node.newFontDictionary("Cid", context.register(type0));
  const helvetica = await doc.embedFont(StandardFonts.Helvetica);
  page.drawText("Standard face: Helvetica", { x: 60, y: 760, size: 14, font: helvetica });
  const codes = Array.from("Embedded face", (ch) => ch.charCodeAt(0).toString(16).padStart(4, "0")).join("");
  page.pushOperators(beginText(), setFontAndSize(fontName, 18), moveText(60, 720), showText(PDFHexString.of(codes)), endText());
  drawJpeg2000(doc, page, { x: 60, y: 560, width: 256, height: 128 });
  const field = doc.getForm().createTextField("reference");
  field.setText("AB-1234");
  field.addToPage(page, { x: 60, y: 480, width: 200, height: 24 });
  return doc.save();
}

/**
 * One page of a few kilobytes whose drawing holds the renderer's worker for a minute and more: a
 * 256 × 256 picture in two colourants, each of its 65,536 distinct pixels turned into RGB by a
 * calculator function of `steps` × 3 operations, which the renderer, evaluating no code, works
 * through one operation at a time. Its rows are stored as differences from the row above, so the
 * picture packs into a few bytes.
 */
export async function makeStallingPdf(steps = 12_000): Promise<Uint8Array> {
  const side = 256;
  const doc = await PDFDocument.create();
  const page = doc.addPage([595, 842]);
  const tint = doc.context.flateStream(`{ ${"dup mul sqrt ".repeat(steps)}2 copy add 2 div }`, {
    FunctionType: 4,
    Domain: [0, 1, 0, 1],
    Range: [0, 1, 0, 1, 0, 1],
  });
  const colourants = doc.context.obj([PDFName.of("DeviceN"), [PDFName.of("A"), PDFName.of("B")], PDFName.of("DeviceRGB"), doc.context.register(tint)]);
  // Row 0 holds (x, 0) under no filter; each later row is the one above plus (0, 1), under the Up filter.
  const rows = new Uint8Array((1 + side * 2) * side);
  for (let x = 0; x < side; x++) rows[1 + x * 2] = x;
  for (let y = 1; y < side; y++) {
    const row = y * (1 + side * 2);
    rows[row] = 2;
    for (let x = 0; x < side; x++) rows[row + 2 + x * 2] = 1;
  }
  const picture = doc.context.flateStream(rows, {
    Type: "XObject",
    Subtype: "Image",
    Width: side,
    Height: side,
    ColorSpace: colourants,
    BitsPerComponent: 8,
    DecodeParms: { Predictor: 12, Colors: 2, BitsPerComponent: 8, Columns: side },
  });
  const name = page.node.newXObject("Im", doc.context.register(picture));
  page.pushOperators(pushGraphicsState(), concatTransformationMatrix(500, 0, 0, 500, 48, 171), drawObject(name), popGraphicsState());
  return doc.save();
}
