import { beforeAll, describe, expect, test } from "vitest";
import { findTemplateBoxes } from "../finder/findTemplateBoxes.js";
import { makeArtworkPdf, makeFormPdf, makeImage, makeLongPdf } from "../testing/pdfFixtures.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { asFinderPage, openPdf } from "./pdfReader.js";
import { EditablePdf, STANDARD_FACES } from "./pdfWriter.js";

beforeAll(useRendererInThisThread);

describe("the PDF reader", () => {
  test("opens from a copy of the bytes, counts pages and reads text with transforms and widths", async () => {
    const bytes = await makeLongPdf(3);
    const opening = openPdf(bytes);
    const doc = await opening.promise;
    expect(bytes.byteLength).toBeGreaterThan(0);
    expect(doc.pageCount).toBe(3);
    const page = await doc.page(2);
    expect(page.size).toEqual({ width: 595, height: 842 });
    const viewport = page.viewport(1.35);
    expect(viewport.width).toBeCloseTo(595 * 1.35, 6);
    expect(viewport.transform).toEqual([1.35, 0, 0, -1.35, 0, 842 * 1.35]);
    const items = await page.textItems();
    expect(items[0]).toMatchObject({ str: "Page 2", transform: [20, 0, 0, 20, 60, 780] });
    expect(items[0]?.width).toBeGreaterThan(50);
    await opening.destroy();
  });

  test("gives widgets with their field names and rectangles", async () => {
    const opening = openPdf(await makeFormPdf());
    const page = await (await opening.promise).page(1);
    const widgets = (await page.annotations()).filter((a) => a.subtype === "Widget");
    expect(widgets.map((w) => w.fieldName)).toEqual(expect.arrayContaining(["customer.name", "notes", "approved", "currency", "ports", "mode"]));
    expect(widgets.find((w) => w.fieldName === "customer.name")?.rect).toEqual([59.5, 739.5, 300.5, 762.5]);
    await opening.destroy();
  });

  test("a destroyed opening never resolves to a document", async () => {
    const opening = openPdf(await makeLongPdf(1));
    await opening.destroy();
    await expect(opening.promise).rejects.toThrow();
  });
});

describe("the finder over a real PDF", () => {
  test("reads the artwork's boxes, labels, picture and value lines", async () => {
    const opening = openPdf(await makeArtworkPdf());
    const page = await (await opening.promise).page(1);
    const ops = await page.drawingOps();
    expect(ops.filter((op) => op.kind === "path").length).toBeGreaterThanOrEqual(3);
    const found = await findTemplateBoxes(asFinderPage(page), 1);
    const summary = found.map((b) => [b.label, b.from, b.kind, b.currentText ?? null]);
    expect(summary).toEqual([
      ["Name", "outline", "TEXT", null],
      ["Address", "outline", "TEXT", null],
      ["Field 3", "outline", "TEXT", "Order 4711"],
      ["Logo 1", "image", "IMAGE", null],
      ["Ship by 12/03/2027 from Gothenburg", "text", "TEXT", "Ship by 12/03/2027 from Gothenburg"],
      ["Total: 1 250,00 SEK", "text", "TEXT", "Total: 1 250,00 SEK"],
    ]);
    const name = found[0];
    expect(name?.rect.x).toBeCloseTo(60 / 595, 2);
    expect(name?.rect.y).toBeCloseTo(120 / 842, 2);
    await opening.destroy();
  });

  test("a page with widgets gives one box per widget, named after its field", async () => {
    const opening = openPdf(await makeFormPdf());
    const found = await findTemplateBoxes(asFinderPage(await (await opening.promise).page(1)), 1);
    const widgets = found.filter((b) => b.from === "widget").map((b) => b.label);
    expect(widgets).toEqual(["customer.name", "notes", "approved", "currency", "ports", "mode", "mode"]);
    await opening.destroy();
  });
});

describe("the PDF writer", () => {
  test("lists fields in order with their kinds, first widgets and pages", async () => {
    const pdf = await EditablePdf.open(await makeFormPdf());
    expect(pdf.fields().map((f) => [f.name, f.kind, f.pageIndex, f.widgetRect !== null])).toEqual([
      ["customer.name", "text", 0, true],
      ["notes", "text", 0, true],
      ["approved", "checkbox", 0, true],
      ["currency", "dropdown", 0, true],
      ["ports", "list", 0, true],
      ["mode", "other", 0, true],
      ["unplaced", "text", null, false],
      ["loose", "text", null, true],
    ]);
    expect(pdf.fields()[0]?.widgetRect).toEqual([59.5, 739.5, 300.5, 762.5]);
  });

  test("reads and sets every kind of value, flattens and saves a file without fields", async () => {
    const pdf = await EditablePdf.open(await makeFormPdf());
    expect([pdf.readText("notes"), pdf.isMultiline("notes"), pdf.isTicked("approved")]).toEqual(["First line\nSecond line", true, true]);
    expect([pdf.options("currency"), pdf.selected("ports")]).toEqual([["EUR", "SEK", "USD"], ["Hamburg"]]);
    pdf.setText("customer.name", "Nordic Freight AB");
    pdf.setTicked("approved", false);
    pdf.select("currency", "EUR");
    expect([pdf.readText("customer.name"), pdf.isTicked("approved"), pdf.selected("currency")]).toEqual(["Nordic Freight AB", false, ["EUR"]]);
    expect(() => pdf.options("notes")).toThrow("notes is not a drop-down or a list");
    pdf.flatten();
    const saved = await EditablePdf.open(await pdf.save());
    expect(saved.fields()).toEqual([]);
  });

  test("embeds each standard face once with its metrics, and PNG and JPEG by their bytes", async () => {
    const pdf = await EditablePdf.create();
    const page = pdf.addPage({ width: 595, height: 842 });
    const helvetica = await pdf.embedFont("Helvetica");
    expect(await pdf.embedFont("Helvetica")).toBe(helvetica);
    expect(helvetica.height(10)).toBeCloseTo(9.25, 6);
    expect(helvetica.widthOfText("Hello", 10)).toBeCloseTo(22.78, 2);
    for (const face of STANDARD_FACES) expect((await pdf.embedFont(face)).widthOfText("Mm", 12)).toBeGreaterThan(0);
    const png = await pdf.embedImage(makeImage("png"));
    const jpeg = await pdf.embedImage(makeImage("jpeg"));
    expect([png.width, png.height, jpeg.width, jpeg.height]).toEqual([200, 100, 200, 100]);
    pdf.drawRectangle(page, { left: 10, bottom: 10, width: 100, height: 20 }, { red: 1, green: 1, blue: 1 });
    pdf.drawImage(page, jpeg, { left: 10, bottom: 40, width: 100, height: 50 });
    pdf.drawText(page, "Signed", { x: 10, y: 100, font: helvetica, size: 12, colour: { red: 0.05, green: 0.09, blue: 0.16 } });
    const reopened = openPdf(await pdf.save());
    const items = await (await (await reopened.promise).page(1)).textItems();
    expect(items.map((i) => i.str)).toEqual(["Signed"]);
    await reopened.destroy();
  });
});
