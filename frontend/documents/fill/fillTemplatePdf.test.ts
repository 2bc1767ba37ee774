import { beforeAll, describe, expect, test } from "vitest";
import { buildTemplateField } from "../../core/contract/fixtures/index.js";
import type { TemplateField } from "../../core/contract/index.js";
import type { PdfRect } from "../boxes/pageBox.js";
import { PDFDict, PDFDocument, PDFName } from "@cantoo/pdf-lib";
import { openPdf } from "../pdf/pdfReader.js";
import { cannotDraw } from "../pdf/pdfSentences.js";
import { EditablePdf, type WriterFont, type WriterImage } from "../pdf/pdfWriter.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { makeArtworkPdf, makeFormPdf, makeImage } from "../testing/pdfFixtures.js";
import { fillInto, fillTemplatePdf, type FillablePdf } from "./fillTemplatePdf.js";

beforeAll(useRendererInThisThread);

type Drawn =
  | { op: "rect"; page: number; rect: PdfRect; colour: unknown }
  | { op: "image"; page: number; rect: PdfRect }
  | { op: "text"; page: number; text: string; x: number; y: number; size: number; face: string; colour: unknown };

/** A writer that records what is drawn; every character is half its size wide. */
function recordingPdf(options: { pages?: number; fields?: string[]; flattenFails?: boolean; refusedFields?: string[] } = {}) {
  const drawn: Drawn[] = [];
  const fieldTexts = new Map<string, string>();
  let flattened = false;
  const pdf: FillablePdf = {
    pages: () => Array.from({ length: options.pages ?? 1 }, () => ({ width: 1000, height: 1000 })),
    fields: () => (options.fields ?? []).map((name) => ({ name, kind: "text" as const, widgetRect: null, pageIndex: 0 })),
    setText: (name, text) => {
      if (options.refusedFields?.includes(name)) return Promise.reject(new Error("the field refuses the text"));
      fieldTexts.set(name, text);
      return Promise.resolve();
    },
    fontFor: (face) => Promise.resolve({ face, widthOfText: (text, size) => text.length * size * 0.5, height: (size) => size } as WriterFont),
    embedImage: (bytes) => Promise.resolve({ width: bytes[2] ?? 0, height: bytes[3] ?? 0 } as WriterImage),
    drawRectangle: (page, rect, colour) => drawn.push({ op: "rect", page, rect, colour }),
    drawImage: (page, _image, rect) => drawn.push({ op: "image", page, rect }),
    drawText: (page, text, at) => drawn.push({ op: "text", page, text, x: at.x, y: at.y, size: at.size, face: at.font.face, colour: at.colour }),
    flatten: () => {
      if (options.flattenFails) throw new Error("cannot flatten");
      flattened = true;
    },
    save: () => Promise.resolve(new Uint8Array([1])),
  };
  return { pdf, drawn, fieldTexts, flattened: () => flattened };
}

// On a 1000 × 1000 page: 100 × 20 points, left 100, top 900.
const field = (overrides: Partial<TemplateField> = {}) =>
  buildTemplateField({ key: "k", rect: { page: 1, x: 0.1, y: 0.1, width: 0.1, height: 0.02 }, source: undefined, ...overrides });

const texts = (drawn: Drawn[]) => drawn.filter((d) => d.op === "text");

describe("fillInto", () => {
  test("shrinks a long one-line value to 5 and places it at the inset, centred on the box's middle", async () => {
    const { pdf, drawn } = recordingPdf();
    await fillInto(pdf, [field()], { k: ` ${"x".repeat(40)} ` }, new Map());
    // 5.75 high lines: block top 892.875, baseline 892.875 − 5.75 + 1.2.
    expect(drawn).toEqual([
      { op: "text", page: 0, text: "x".repeat(40), x: 103, y: expect.closeTo(888.325, 6), size: 5, face: "Helvetica", colour: { red: 0.05, green: 0.09, blue: 0.16 } },
    ]);
  });

  test.each([
    ["left", "abcd", 103],
    ["center", "abcd", 140],
    ["right", "abcd", 177],
    // Exactly as wide as the usable 94 points: 18.8 characters' worth at 10.
    ["center", "x".repeat(47), 103],
    // Wider than the box even at 5: starts at the inset and runs out to the right.
    ["center", "x".repeat(60), 103],
    ["right", "x".repeat(60), 103],
  ] as const)("%s alignment of %s starts at %d", async (align, value, x) => {
    const { pdf, drawn } = recordingPdf();
    await fillInto(pdf, [field({ align, size: value.length === 47 ? 4 : 10 })], { k: value }, new Map());
    expect(texts(drawn)[0]?.x).toBeCloseTo(x, 6);
  });

  test("prints a multi-line value's paragraphs on separate lines, top to bottom", async () => {
    const { pdf, drawn } = recordingPdf();
    await fillInto(pdf, [field({ multiline: true, size: 5, rect: { page: 1, x: 0.1, y: 0.1, width: 0.2, height: 0.1 } })], { k: "one\ntwo" }, new Map());
    const lines = texts(drawn);
    expect(lines.map((l) => l.text)).toEqual(["one", "two"]);
    expect((lines[0]?.y ?? 0) - (lines[1]?.y ?? 0)).toBeCloseTo(5.75, 6);
  });

  test("covers a masked box half a point inside even without a value, in its colour", async () => {
    const { pdf, drawn } = recordingPdf();
    await fillInto(pdf, [field({ mask: true, maskColor: "#ff0000" }), field({ key: "m2", mask: true })], {}, new Map());
    expect(drawn).toEqual([
      { op: "rect", page: 0, rect: { left: 100.5, bottom: 880.5, width: 99, height: 19 }, colour: { red: 1, green: 0, blue: 0 } },
      { op: "rect", page: 0, rect: { left: 100.5, bottom: 880.5, width: 99, height: 19 }, colour: { red: 1, green: 1, blue: 1 } },
    ]);
  });

  test("a picture box's cover is drawn only under a picture placed in it, so the page's own logo stays", async () => {
    const logo = field({ key: "logo", kind: "IMAGE", mask: true, maskColor: "#ffffff" });
    const without = recordingPdf();
    await fillInto(without.pdf, [logo], {}, new Map());
    expect(without.drawn).toEqual([]);
    const given = recordingPdf();
    await fillInto(given.pdf, [logo], {}, new Map([["logo", new Uint8Array([0, 0, 10, 10])]]));
    expect(given.drawn.map((d) => d.op)).toEqual(["rect", "image"]);
  });

  test("scales an image to touch the box on two sides, centred both ways", async () => {
    const { pdf, drawn } = recordingPdf();
    const logo = field({ key: "logo", kind: "IMAGE", rect: { page: 1, x: 0.1, y: 0.1, width: 0.05, height: 0.05 } });
    // The fake reads the image's size from bytes 2 and 3: 200 × 100 pixels.
    await fillInto(pdf, [logo, field({ key: "none", kind: "IMAGE" })], {}, new Map([["logo", new Uint8Array([137, 80, 200, 100])]]));
    expect(drawn).toEqual([{ op: "image", page: 0, rect: { left: 100, bottom: 862.5, width: 50, height: 25 } }]);
  });

  test("passes over boxes without a page, a position or a value and goes on with the rest", async () => {
    const { pdf, drawn } = recordingPdf({ pages: 2 });
    const boxes = [
      field({ key: "p3", rect: { page: 3, x: 0.1, y: 0.1, width: 0.1, height: 0.02 } }),
      field({ key: "loose", rect: undefined }),
      field({ key: "blank" }),
      field({ key: "p2", rect: { page: 2, x: 0.1, y: 0.1, width: 0.1, height: 0.02 }, font: "mono", bold: true, color: "0D1729" }),
    ];
    await fillInto(pdf, boxes, { p3: "x", loose: "x", blank: "   ", p2: "ok", constructor: "x" }, new Map());
    expect(texts(drawn).map((t) => [t.page, t.text, t.face, t.colour])).toEqual([[1, "ok", "Courier-Bold", { red: 13 / 255, green: 23 / 255, blue: 41 / 255 }]]);
  });

  test("a form field named like a box takes the value instead of a drawing, and the form is flattened", async () => {
    const recorder = recordingPdf({ fields: ["name"] });
    await fillInto(recorder.pdf, [field({ key: "name" }), field({ key: "other" })], { name: "Acme", other: "Drawn" }, new Map());
    expect(recorder.fieldTexts).toEqual(new Map([["name", "Acme"]]));
    expect(texts(recorder.drawn).map((t) => t.text)).toEqual(["Drawn"]);
    expect(recorder.flattened()).toBe(true);
  });

  test("a form field that refuses the value leaves it printed over the page, and the fill goes on", async () => {
    const recorder = recordingPdf({ fields: ["name", "next"], refusedFields: ["name"] });
    await fillInto(recorder.pdf, [field({ key: "name" }), field({ key: "next" })], { name: "Acme", next: "Kept" }, new Map());
    expect(texts(recorder.drawn).map((t) => t.text)).toEqual(["Acme"]);
    expect(recorder.fieldTexts).toEqual(new Map([["next", "Kept"]]));
  });

  test("a form that cannot be flattened still gives the saved bytes", async () => {
    const { pdf } = recordingPdf({ flattenFails: true });
    await expect(fillInto(pdf, [field()], { k: "a" }, new Map())).resolves.toEqual(new Uint8Array([1]));
  });
});

/** The text items of page 1 as [text, x, y] in PDF points. */
async function readPage(bytes: Uint8Array) {
  const opening = openPdf(bytes);
  const page = await (await opening.promise).page(1);
  const items = await page.textItems();
  const images = (await page.drawingOps()).filter((op) => op.kind === "image").length;
  await opening.destroy();
  return { images, items: items.map((item) => ({ text: item.str, x: item.transform[4] ?? 0, y: item.transform[5] ?? 0 })) };
}

/** The base names of the fonts a saved file embeds or names. */
async function embeddedFaces(bytes: Uint8Array): Promise<string[]> {
  const doc = await PDFDocument.load(bytes);
  return doc.context
    .enumerateIndirectObjects()
    .flatMap(([, object]) => (object instanceof PDFDict && object.get(PDFName.of("Type")) === PDFName.of("Font") ? [String(object.get(PDFName.of("BaseFont")))] : []));
}

const inside = (point: { x: number; y: number }, rect: PdfRect) =>
  point.x >= rect.left && point.x <= rect.left + rect.width && point.y >= rect.bottom && point.y <= rect.bottom + rect.height;

describe("fillTemplatePdf on real files", () => {
  test("fills the form's own field, prints a box over the page and leaves no field", async () => {
    const template = await makeFormPdf();
    const before = template.slice();
    const boxes = [
      field({ key: "customer.name", rect: { page: 1, x: 60 / 595, y: (842 - 762) / 842, width: 240 / 595, height: 22 / 842 } }),
      field({ key: "ref", rect: { page: 1, x: 300 / 595, y: 100 / 842, width: 200 / 595, height: 30 / 842 } }),
    ];
    const filled = await fillTemplatePdf(template, boxes, { "customer.name": "Nordic Freight AB", ref: "REF-2041" }, new Map());
    expect(template).toEqual(before);
    expect((await EditablePdf.open(filled)).fields()).toEqual([]);
    const { items } = await readPage(filled);
    const name = items.filter((i) => i.text === "Nordic Freight AB");
    expect(name).toHaveLength(1);
    expect(inside(name[0] ?? { x: 0, y: 0 }, { left: 60, bottom: 740, width: 240, height: 22 })).toBe(true);
    const ref = items.find((i) => i.text === "REF-2041");
    expect(ref && inside(ref, { left: 300, bottom: 842 - 130, width: 200, height: 30 })).toBe(true);
  });

  test("prints over the artwork's boxes in their places and draws the logo", async () => {
    const boxes = [
      field({ key: "name", mask: true, rect: { page: 1, x: 60 / 595, y: 120 / 842, width: 260 / 595, height: 30 / 842 } }),
      field({ key: "order", mask: true, maskColor: "#fff2cc", rect: { page: 1, x: 60 / 595, y: 260 / 842, width: 260 / 595, height: 30 / 842 } }),
      field({ key: "logo", kind: "IMAGE", rect: { page: 1, x: 380 / 595, y: 60 / 842, width: 120 / 595, height: 60 / 842 } }),
    ];
    const filled = await fillTemplatePdf(await makeArtworkPdf(), boxes, { name: "Ines Duarte", order: "Order 5120" }, new Map([["logo", makeImage("jpeg")]]));
    const { items, images } = await readPage(filled);
    expect(images).toBe(2);
    const name = items.find((i) => i.text === "Ines Duarte");
    const order = items.find((i) => i.text === "Order 5120");
    expect(name && inside(name, { left: 60, bottom: 842 - 150, width: 260, height: 30 })).toBe(true);
    expect(order && inside(order, { left: 60, bottom: 842 - 290, width: 260, height: 30 })).toBe(true);
  });

  test("Polish and Greek values print in the product's typeface and read back; a value no typeface holds names its character", async () => {
    const boxes = [
      field({ key: "pl", rect: { page: 1, x: 60 / 595, y: 120 / 842, width: 300 / 595, height: 30 / 842 } }),
      field({ key: "el", rect: { page: 1, x: 60 / 595, y: 260 / 842, width: 300 / 595, height: 30 / 842 } }),
      field({ key: "plain", rect: { page: 1, x: 60 / 595, y: 400 / 842, width: 300 / 595, height: 30 / 842 } }),
    ];
    const values = { pl: "Łódź, ul. Żółkiewskiego 5", el: "Αθήνα, Οδός Ερμού 12", plain: "Order 5120" };
    const filled = await fillTemplatePdf(await makeArtworkPdf(), boxes, values, new Map());
    const { items } = await readPage(filled);
    expect(items.map((i) => i.text)).toEqual(expect.arrayContaining(Object.values(values)));
    const faces = await embeddedFaces(filled);
    expect(faces.some((face) => face.includes("Manrope"))).toBe(true);
    expect(faces.some((face) => face.includes("Helvetica"))).toBe(true);
    await expect(fillTemplatePdf(await makeArtworkPdf(), [field()], { k: "Tokyo 東京" }, new Map())).rejects.toThrow(cannotDraw("東"));
  });
});
