import { beforeAll, describe, expect, test } from "vitest";
import type { DrawingOp } from "../finder/finderPage.js";
import { identityMatrix, multiplyTransform, type Matrix } from "../pdf/matrix.js";
import { openPdf } from "../pdf/pdfReader.js";
import { cannotDraw, PDF_LOCKED, PDF_PROTECTED, tooLong } from "../pdf/pdfSentences.js";
import { useRendererInThisThread } from "../testing/nodeRenderer.js";
import { producerFixture } from "../testing/producerFixtures.js";
import { buildEditedPdf } from "./buildEditedPdf.js";
import { readForm, type EditorField } from "./editorFields.js";

beforeAll(useRendererInThisThread);

// A word processor's form: no appearance streams of the writer's own, a /MaxLen, a list box, a
// combo box, radio buttons and TrueType field fonts.
const noImages = () => Promise.reject(new Error("no images here"));
const form = () => producerFixture("wordprocessor-form");

async function saved(values: Record<string, string>): Promise<Uint8Array> {
  const { fields } = await readForm(form());
  const edited = fields.map((field): EditorField => (Object.hasOwn(values, field.name) ? { ...field, value: values[field.name] ?? "" } : field));
  return buildEditedPdf({ bytes: form(), fields: edited, marks: [], imageBytes: noImages });
}

/** The bottom and top on the page of each path drawn, through the transforms in force. */
function pathSpans(ops: readonly DrawingOp[]): { bottom: number; top: number }[] {
  let current: Matrix = identityMatrix;
  const saved: Matrix[] = [];
  const spans: { bottom: number; top: number }[] = [];
  for (const op of ops) {
    if (op.kind === "save") saved.push(current);
    else if (op.kind === "restore") current = saved.pop() ?? identityMatrix;
    else if (op.kind === "transform") current = multiplyTransform(current, op.matrix);
    else if (op.kind === "path" && op.box) {
      const [, y0 = 0, , y1 = 0] = op.box;
      const [, b, , d, , f] = current;
      const ends = [b * 0 + d * y0 + f, b * 0 + d * y1 + f];
      spans.push({ bottom: Math.min(...ends), top: Math.max(...ends) });
    }
  }
  return spans;
}

/** The flattened page 1 as the renderer draws it: its text with baselines, and its drawn paths. */
async function page(bytes: Uint8Array) {
  const opening = openPdf(bytes);
  const first = await (await opening.promise).page(1);
  const texts = (await first.textItems()).map((item) => ({ text: item.str, y: item.transform[5] ?? 0 }));
  const paths = pathSpans(await first.drawingOps());
  await opening.destroy();
  return { texts, paths };
}

describe("a word processor's form in the editor", () => {
  test("lists its text, choice and tick fields with the text field's length limit, and no radio group", async () => {
    const { fields, locked } = await readForm(form());
    expect(locked).toBe(false);
    expect(fields.map((f) => [f.name, f.kind, f.maxLength])).toEqual([
      ["Reference", "text", 8],
      ["Address", "text", null],
      ["Colour", "choice", null],
      ["Carrier", "choice", null],
      ["Insured", "check", null],
    ]);
    expect(fields.find((f) => f.name === "Colour")?.options).toEqual(["Red", "Green", "Blue", "Yellow"]);
  });

  test.each([
    ["Polish", "ul. Żółkiewskiego 5, Łódź"],
    ["Greek", "Οδός Ερμού 12, Αθήνα"],
    ["Czech and Cyrillic", "Čeřovka · Москва"],
  ])("a %s address survives the save and reads back from the flattened page", async (_script, address) => {
    const { texts } = await page(await saved({ Address: address }));
    expect(texts.map((t) => t.text).join("")).toContain(address);
  });

  test("a Japanese value fails the save with a sentence naming the character no typeface holds", async () => {
    await expect(saved({ Address: "東京都港区" })).rejects.toThrow(cannotDraw("東"));
  });

  test("a value over the field's limit fails the save with a sentence; one at the limit is written", async () => {
    await expect(saved({ Reference: "REF-20410" })).rejects.toThrow(tooLong("Reference", 8));
    const { texts } = await page(await saved({ Reference: "REF-2041" }));
    expect(texts.map((t) => t.text)).toContain("REF-2041");
  });

  test("a flattened list box highlights the chosen option only; the combo box shows its choice", async () => {
    const { texts, paths } = await page(await saved({ Colour: "Blue", Carrier: "Sea" }));
    expect(texts.map((t) => t.text)).toContain("Sea");
    const baseline = (option: string) => texts.find((t) => t.text === option)?.y ?? Number.NaN;
    // The box's own clip spans all four lines; a highlight spans one line (three when it runs down to the third).
    const highlights = paths.filter(({ bottom, top }) => top - bottom < 30);
    const covers = (y: number) => highlights.some(({ bottom, top }) => bottom <= y && y <= top);
    expect(["Red", "Green", "Blue", "Yellow"].map((option) => covers(baseline(option)))).toEqual([false, false, true, false]);
  });
});

describe("protected forms", () => {
  test("one that opens without a password but forbids changes lists its fields and refuses the save in a sentence", async () => {
    const bytes = producerFixture("owner-locked-form");
    const { fields, locked } = await readForm(bytes);
    expect(locked).toBe(true);
    expect(fields).toHaveLength(5);
    await expect(buildEditedPdf({ bytes, fields, marks: [], imageBytes: noImages })).rejects.toThrow(PDF_LOCKED);
  });

  test("one that needs a password says so", async () => {
    await expect(readForm(producerFixture("user-locked-form"))).rejects.toThrow(PDF_PROTECTED);
  });
});
