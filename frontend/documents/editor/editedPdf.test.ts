import { PDFDocument, PDFForm, StandardFonts } from "@cantoo/pdf-lib";
import { beforeAll, describe, expect, test, vi } from "vitest";
import { openPdf } from "../pdf/pdfReader.js";
import { EditablePdf } from "../pdf/pdfWriter.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { makeFormPdf, makeLongPdf } from "../testing/pdfFixtures.js";
import { buildEditedPdf } from "./buildEditedPdf.js";
import { PDF_UNREADABLE } from "../pdf/pdfSentences.js";
import { readForm, type EditorField } from "./editorFields.js";
import type { PageMark } from "./editorMarks.js";

beforeAll(useRendererInThisThread);

const noImages = () => Promise.reject(new Error("no images here"));

async function blankPage(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  doc.addPage([595, 842]);
  return doc.save();
}

async function textOf(bytes: Uint8Array, pageNumber = 1) {
  const opening = openPdf(bytes);
  const items = await (await (await opening.promise).page(pageNumber)).textItems();
  await opening.destroy();
  return items;
}

const mark = (over: Partial<PageMark>): PageMark => ({
  id: "m",
  page: 1,
  x: 0.5,
  y: 0.5,
  width: 0.03,
  height: 0.022,
  text: "X",
  size: 16,
  align: "center",
  tool: "check",
  imageFileId: null,
  ...over,
});

describe("reading the form", () => {
  test("lists text fields, tick boxes and choices with their places, and no radio group", async () => {
    const { fields } = await readForm(await makeFormPdf());
    const summary = fields.map((f) => [f.name, f.kind, f.value, f.checked, f.page, f.rect !== null]);
    expect(summary).toEqual([
      ["customer.name", "text", "Acme Ltd", false, 1, true],
      ["notes", "text", "First line\nSecond line", false, 1, true],
      ["approved", "check", "", true, 1, true],
      ["currency", "choice", "SEK", false, 1, true],
      ["ports", "choice", "Hamburg", false, 1, true],
      ["unplaced", "text", "", false, 1, false],
      ["loose", "text", "", false, 1, true],
    ]);
    expect(fields[0]).toMatchObject({ label: "Customer name", multiline: false });
    expect(fields[0]?.rect?.x).toBeCloseTo(59.5 / 595, 5);
    expect(fields[0]?.rect?.y).toBeCloseTo((842 - 739.5 - 23) / 842, 5);
    expect(fields[1]?.multiline).toBe(true);
    expect(fields[3]?.options).toEqual(["EUR", "SEK", "USD"]);
  });

  test("a file that is no PDF fails with the sentence for it", async () => {
    await expect(readForm(new TextEncoder().encode("not a pdf"))).rejects.toThrow(PDF_UNREADABLE);
  });

  test("a form of many fields is walked a few times in all, not once for every value read", async () => {
    const doc = await PDFDocument.create();
    const page = doc.addPage([595, 842]);
    for (let n = 0; n < 60; n += 1) doc.getForm().createTextField(`line${n}`).addToPage(page, { x: 10, y: 10 + n * 13, width: 200, height: 12 });
    const walks = vi.spyOn(PDFForm.prototype, "getFields");
    const { fields } = await readForm(await doc.save());
    expect(fields).toHaveLength(60);
    // A few walks in all (the opening, the list, the values), whatever the number of fields.
    expect(walks.mock.calls.length).toBeLessThan(5);
    walks.mockRestore();
  });

  test("a field on the second page is placed there", async () => {
    const doc = await PDFDocument.load(await makeLongPdf(2));
    doc.getForm().createTextField("later").addToPage(doc.getPage(1), { x: 10, y: 10, width: 50, height: 20 });
    expect((await readForm(await doc.save())).fields[0]?.page).toBe(2);
  });
});

describe("making the edited PDF", () => {
  test("without bytes it says the document is still loading", async () => {
    await expect(buildEditedPdf({ bytes: null, fields: [], marks: [], imageBytes: noImages })).rejects.toThrow("That document is still loading");
  });

  test("writes the values, keeps the file's choice where none was chosen, and flattens the form", async () => {
    const bytes = await makeFormPdf();
    const { fields } = await readForm(bytes);
    const edit = (name: string, over: Partial<EditorField>) => fields.map((f) => (f.name === name ? { ...f, ...over } : f));
    let edited = edit("customer.name", { value: "Nordic Freight AB" });
    edited = edited.map((f) => (f.name === "approved" ? { ...f, checked: false } : f.name === "currency" ? { ...f, value: "" } : f));
    const out = await buildEditedPdf({ bytes, fields: [...edited, { ...fields[0], name: "missing" } as EditorField], marks: [], imageBytes: noImages });
    expect((await EditablePdf.open(out)).fields()).toEqual([]);
    const texts = (await textOf(out)).map((item) => item.str);
    expect(texts).toEqual(expect.arrayContaining(["Nordic Freight AB", "SEK"]));
    expect(texts).not.toContain("Acme Ltd");
    expect(await EditablePdf.open(bytes).then((pdf) => pdf.readText("customer.name"))).toBe("Acme Ltd");
  });

  test("a stamp in Polish or Greek prints in the product's typeface and reads back", async () => {
    const marks = [mark({ tool: "text", text: "Zażółć gęślą jaźń" }), mark({ id: "el", tool: "signature", text: "Ελένη Παπαδοπούλου", y: 0.8 })];
    const texts = (await textOf(await buildEditedPdf({ bytes: await blankPage(), fields: [], marks, imageBytes: noImages }))).map((item) => item.str);
    expect(texts).toEqual(["Zażółć gęślą jaźń", "Ελένη Παπαδοπούλου"]);
  });

  test("a tick prints X centred in its box at 16 points", async () => {
    const out = await buildEditedPdf({ bytes: await blankPage(), fields: [], marks: [mark({})], imageBytes: noImages });
    const tick = (await textOf(out)).find((item) => item.str === "X");
    const doc = await PDFDocument.create();
    const helvetica = await doc.embedFont(StandardFonts.Helvetica);
    const [bw, bh] = [0.03 * 595, 0.022 * 842];
    const width = helvetica.widthOfTextAtSize("X", 16);
    const baseline = 842 - 0.5 * 842 - bh / 2 - helvetica.heightAtSize(16, { descender: true }) / 2 + 0.22 * 16;
    expect(tick?.transform[0]).toBe(16);
    expect(tick?.transform[4]).toBeCloseTo(0.5 * 595 + (bw - width) / 2, 3);
    expect(tick?.transform[5]).toBeCloseTo(baseline, 3);
  });

  test("a long text stays on one line at its size, from the box's left edge; blank marks and other pages print nothing", async () => {
    const long = "This line is far longer than the little box it was stamped into";
    const marks = [
      mark({ tool: "text", text: long, size: 12, align: "right", x: 0.1, width: 0.1 }),
      mark({ id: "blank", tool: "text", text: "  " }),
      mark({ id: "gone", page: 4, text: "Elsewhere" }),
      mark({ id: "logo", tool: "image", text: "" }),
      mark({ id: "sig", tool: "signature", text: "Ana Costa", size: 20, align: "left", y: 0.8 }),
    ];
    const items = await textOf(await buildEditedPdf({ bytes: await blankPage(), fields: [], marks, imageBytes: noImages }));
    const lines = new Map<number, string>();
    for (const item of items) lines.set(item.transform[5] ?? 0, (lines.get(item.transform[5] ?? 0) ?? "") + item.str);
    expect([...lines.values()]).toEqual([long, "Ana Costa"]);
    expect(items[0]?.transform.slice(0, 1)).toEqual([12]);
    expect(items[0]?.transform[4]).toBeCloseTo(0.1 * 595, 3);
    expect(items.at(-1)?.transform[0]).toBe(20);
  });
});
