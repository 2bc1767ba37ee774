import { describe, expect, test } from "vitest";
import type { PointRect } from "../boxes/pageBox.js";
import type { DrawingOp, FinderPage, PageAnnotation, PageTextItem } from "./finderPage.js";
import { findTemplateBoxes, makeFoundBox, overlapsFound } from "./findTemplateBoxes.js";
import { mergeNearDuplicates, readDrawnShapes } from "./drawnShapes.js";
import { cleanLabel, isLabelLine, isValueLine, medianSize, nearestLabelLine } from "./labels.js";
import { sampleBackground, type PixelSource } from "./maskSampler.js";
import { readTextLines, type TextLine } from "./textLines.js";

const W = 600;
const H = 800;
const size = { width: W, height: H };

/** A text item whose line top is `yTop` (measured from the page top) at font `fontSize`. */
const text = (str: string, x: number, yTop: number, fontSize = 10, width?: number): PageTextItem => ({
  str,
  transform: [fontSize, 0, 0, fontSize, x, H - yTop - fontSize],
  width,
});
/** A path outlining the rectangle measured from the page top. */
const outline = (r: PointRect): DrawingOp => ({ kind: "path", box: [r.x, H - r.yTop - r.height, r.x + r.width, H - r.yTop] });
const line = (text: string, x: number, yTop: number, width: number, size = 10): TextLine => ({ text, x, yTop, width, size });

function page(content: { items?: PageTextItem[]; ops?: DrawingOp[]; annotations?: PageAnnotation[] }): FinderPage {
  return {
    size,
    textItems: async () => content.items ?? [],
    drawingOps: async () => content.ops ?? [],
    annotations: async () => content.annotations ?? [],
    render: async () => {
      throw new Error("no canvas in this page");
    },
  };
}

describe("readTextLines", () => {
  test.each([
    ["a blank item between words on one row gives a space", [text("Invoice", 50, 100, 10, 34), text(" ", 84, 100, 10, 2.8), text("No.", 86.8, 100, 10, 16)], ["Invoice No."]],
    ["touching items join without a space", [text("Ref", 50, 100, 10, 15), text("123", 65, 100, 10, 15)], ["Ref123"]],
    ["a gap over 0.3 of the size adds a space", [text("Ref", 50, 100, 10, 15), text("123", 69, 100, 10, 15)], ["Ref 123"]],
    ["a gap of 1.2 sizes or more starts a new line", [text("Left", 50, 100, 10, 20), text("Right", 82, 100, 10, 20)], ["Left", "Right"]],
    ["rows 2 points apart merge, 4 apart do not", [text("A1", 50, 100, 10, 10), text("B1", 60, 102, 10, 10), text("C1", 70, 106, 10, 10)], ["A1B1", "C1"]],
    ["a blank item never starts a line", [text("  ", 50, 40), text("Total", 50, 100, 10, 25)], ["Total"]],
  ])("%s", (_name, items, expected) => {
    expect(readTextLines(items, H).map((l) => l.text)).toEqual(expected);
  });

  test("a missing width counts half the size per character, and a merged line keeps its widest extent and size", () => {
    const [merged] = readTextLines([text("Name", 50, 100, 10), text("Surname", 75, 101, 12, 40)], H);
    expect(merged).toEqual({ text: "Name Surname", x: 50, yTop: 100, width: 65, size: 12 });
  });
});

describe("readDrawnShapes", () => {
  test("transforms, saves and restores place paths and images; sizes outside the limits are dropped", () => {
    const ops: DrawingOp[] = [
      { kind: "save" },
      { kind: "transform", matrix: [1, 0, 0, 1, 100, 200] },
      { kind: "path", box: [0, 0, 200, 30] },
      { kind: "transform", matrix: [120, 0, 0, 60, 0, 0] },
      { kind: "image" },
      { kind: "restore" },
      { kind: "restore" },
      { kind: "path", box: [10, 10, 210, 40] },
      { kind: "path", box: [10, 10, 30, 40] },
      { kind: "path", box: [10, 10, 210, 15] },
      { kind: "path", box: null },
      { kind: "image" },
    ];
    const shapes = readDrawnShapes(ops, size);
    expect(shapes.rects).toEqual([
      { x: 100, yTop: 570, width: 200, height: 30 },
      { x: 10, yTop: 760, width: 200, height: 30 },
    ]);
    expect(shapes.pictures).toEqual([{ x: 100, yTop: 540, width: 120, height: 60 }]);
  });

  test("near duplicates fold into the span of both, others stay apart", () => {
    const merged = mergeNearDuplicates([
      { x: 100, yTop: 100, width: 200, height: 30 },
      { x: 98, yTop: 98, width: 204, height: 34 },
      { x: 100, yTop: 104, width: 200, height: 30 },
    ]);
    expect(merged).toEqual([
      { x: 98, yTop: 98, width: 204, height: 34 },
      { x: 100, yTop: 104, width: 200, height: 30 },
    ]);
  });
});

describe("label rules", () => {
  const box = { x: 100, yTop: 200, width: 200, height: 30 };
  test.each([
    [-3, false],
    [-2, true],
    [0, true],
    [26, true],
    [27, false],
  ])("a line whose foot is %d points above the box is a label: %s", (gap, found) => {
    expect(nearestLabelLine(box, [line("NAME:", 100, 200 - gap - 10, 40)], new Set())).toBe(found ? 0 : -1);
  });

  test.each([
    ["40 points of a long line", line("Full name of the person", 260, 180, 200), 0],
    ["39 points of a long line", line("Full name of the person", 261, 180, 200), -1],
    ["half of a short line", line("NAME:", 280, 180, 40), 0],
    ["less than half of a short line", line("NAME:", 281, 180, 40), -1],
  ])("overlap of %s", (_name, candidate, expected) => {
    expect(nearestLabelLine(box, [candidate], new Set())).toBe(expected);
  });

  test("the smallest gap wins, the earlier line on a tie, used lines never", () => {
    const lines = [line("FAR:", 100, 170, 40), line("NEAR:", 100, 185, 40), line("TWIN:", 150, 185, 40)];
    expect(nearestLabelLine(box, lines, new Set())).toBe(1);
    expect(nearestLabelLine(box, lines, new Set([1]))).toBe(2);
  });

  test.each([
    ["TOTAL", false],
    ["Total: 12", true],
    ["ΣΥΝΟΛΟ", false],
    ["ИТОГО", false],
    ["12345", true],
    ["ab", false],
    ["A SHOUTED LINE OF SOME LENGTH", true],
  ])("%s is a value line: %s", (t, expected) => {
    expect(isValueLine(line(t, 50, 100, 60), 10, H)).toBe(expected);
  });

  test("a line in the bottom tenth or far larger than the median is no value line", () => {
    expect(isValueLine(line("Page footer", 50, 721, 60), 10, H)).toBe(false);
    expect(isValueLine(line("Big title", 50, 100, 60, 17), 10, H)).toBe(false);
    expect(isValueLine(line("Big title", 50, 100, 60, 16), 10, H)).toBe(true);
  });

  test.each([
    ["NAME:", true],
    ["Name:", true],
    ["NAME", true],
    ["Name", false],
    ["12.50 €", false],
    ["(01) 23-45:", false],
    ["No", false],
  ])("%s is a label line: %s", (t, expected) => {
    expect(isLabelLine(line(t, 50, 100, 40), 10)).toBe(expected);
  });

  test.each([
    ["FULL NAME:", "Full name"],
    ["  Date   of  issue **", "Date   of  issue".replace(/\s+/g, " ") + " "],
    ["Total :", "Total "],
    [":*:", "Field"],
    ["ÉTAT CIVIL", "État civil"],
  ])("cleanLabel(%j) is %j", (raw, expected) => {
    expect(cleanLabel(raw)).toBe(expected);
  });

  test("the median is the upper of the two middle sizes, 10 without text", () => {
    expect(medianSize([8, 12, 9, 11].map((s) => line("x", 0, 0, 1, s)))).toBe(11);
    expect(medianSize([])).toBe(10);
  });
});

describe("found boxes", () => {
  test("sizes and keys round halves upwards", () => {
    const box = makeFoundBox({ x: 10.5, yTop: 20.5, width: 100, height: 25 }, "Name", true, "outline", 2, size);
    expect(box.key).toBe("found_2_11_21");
    expect(box.size).toBe(11);
    expect(makeFoundBox({ x: 0, yTop: 0, width: 10, height: 10 }, "", false, "text", 1, size).size).toBe(8);
    expect(makeFoundBox({ x: 0, yTop: 0, width: 10, height: 41 }, "", false, "text", 1, size)).toMatchObject({ size: 10, multiline: true });
  });

  test.each([
    ["just over 0.35 of the smaller area", { x: 64, yTop: 0, width: 100, height: 100 }, true],
    ["just under 0.35", { x: 66, yTop: 0, width: 100, height: 100 }, false],
    ["touching edges", { x: 100, yTop: 0, width: 50, height: 100 }, false],
  ])("overlap of %s", (_name, rect, expected) => {
    const found = makeFoundBox({ x: 0, yTop: 0, width: 100, height: 100 }, "A", true, "outline", 1, size);
    expect(overlapsFound(found, rect, size)).toBe(expected);
  });
});

describe("sampleBackground", () => {
  const pixels = (colour: (x: number, y: number) => [number, number, number]): PixelSource => ({ width: 100, height: 100, rgb: colour });

  test("six samples at the inset corners and side middles, the most frequent colour wins", () => {
    const seen: [number, number][] = [];
    const colour = sampleBackground(pixels((x, y) => (seen.push([x, y]), x < 50 ? [255, 0, 16] : [0, 0, 0])), 1, { x: 10, yTop: 20, width: 30, height: 41 });
    expect(seen).toEqual([[12, 22], [38, 22], [12, 59], [38, 59], [12, 41], [38, 41]]);
    expect(colour).toBe("#ff0010");
  });

  test("among equal counts the first sampled wins, and points are clamped into the canvas", () => {
    const seen: [number, number][] = [];
    const colour = sampleBackground(pixels((x, y) => (seen.push([x, y]), x === 0 ? [1, 2, 3] : [4, 5, 6])), 1, { x: -50, yTop: 90, width: 200, height: 40 });
    expect(colour).toBe("#010203");
    expect(seen.every(([x, y]) => x >= 0 && x <= 99 && y >= 0 && y <= 99)).toBe(true);
  });
});

describe("findTemplateBoxes on synthetic pages", () => {
  test("an empty page gives no boxes", async () => {
    expect(await findTemplateBoxes(page({}), 1)).toEqual([]);
  });

  test("widgets become boxes named after their fields and outlines on that page are ignored", async () => {
    const found = await findTemplateBoxes(
      page({
        annotations: [
          { subtype: "Widget", rect: [300, 620, 100, 600], fieldName: "customer" },
          { subtype: "Link", rect: [0, 0, 10, 10] },
          { subtype: "Widget", rect: [100, 500, 300, 520], fieldName: "" },
          { subtype: "Widget", rect: null, fieldName: "nowhere" },
        ],
        ops: [outline({ x: 100, yTop: 400, width: 200, height: 30 })],
      }),
      1,
    );
    expect(found.map((b) => [b.label, b.from, b.rect.y * H])).toEqual([
      ["customer", "widget", 180],
      ["Field 2", "widget", 280],
    ]);
  });

  test("an outline under a label takes its name; one holding wording keeps it as current text with a mask", async () => {
    const found = await findTemplateBoxes(
      page({
        items: [text("FULL NAME:", 100, 178, 10, 60), text("Acme Ltd", 110, 260, 10, 40)],
        ops: [outline({ x: 100, yTop: 200, width: 200, height: 30 }), outline({ x: 100, yTop: 250, width: 200, height: 30 })],
      }),
      1,
    );
    expect(found).toEqual([
      expect.objectContaining({ label: "Full name", labelled: true, from: "outline" }),
      expect.objectContaining({ label: "Field 2", labelled: false, currentText: "Acme Ltd", mask: true, maskColor: "#ffffff" }),
    ]);
    expect(found[0]).not.toHaveProperty("mask");
  });

  test("pictures over a found box are skipped, others become logos; free lines become value boxes", async () => {
    const found = await findTemplateBoxes(
      page({
        items: [text("Total: 12", 50, 600, 10, 45), text("TOTAL", 50, 650, 10, 30)],
        ops: [
          outline({ x: 100, yTop: 100, width: 200, height: 60 }),
          { kind: "save" },
          { kind: "transform", matrix: [150, 0, 0, 50, 110, H - 150] },
          { kind: "image" },
          { kind: "restore" },
          { kind: "transform", matrix: [100, 0, 0, 40, 400, H - 340] },
          { kind: "image" },
        ],
      }),
      3,
    );
    expect(found.map((b) => [b.label, b.kind, b.from])).toEqual([
      ["Field 1", "TEXT", "outline"],
      ["Logo 1", "IMAGE", "image"],
      ["Total: 12", "TEXT", "text"],
    ]);
    expect(found[1]).toMatchObject({ multiline: false, mask: true, key: "found_3_400_300" });
    expect(found[2]).toMatchObject({ currentText: "Total: 12", size: 10, labelled: false });
  });

  test("with fewer than three boxes, labels in capitals or ending in a colon get a box under them", async () => {
    const found = await findTemplateBoxes(page({ items: [text("NAME:", 50, 100, 10, 30), text("SIGNATURE", 300, 100, 10, 50), text("Signed:", 50, 795, 10, 30)] }), 1);
    expect(found.map((b) => [b.label, ...[b.rect.x * W, b.rect.y * H, b.rect.width * W].map(Math.round)])).toEqual([
      ["Name", 50, 113, 150],
      ["Signature", 300, 113, 150],
    ]);
  });

  test("three boxes found already leave the fallback out", async () => {
    const ops = [100, 200, 300].map((yTop) => outline({ x: 300, yTop, width: 200, height: 30 }));
    const found = await findTemplateBoxes(page({ items: [text("NAME:", 50, 500, 10, 30)], ops }), 1);
    expect(found.every((b) => b.from === "outline")).toBe(true);
  });
});
