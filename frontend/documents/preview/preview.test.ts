import { describe, expect, test } from "vitest";
import type { PageTextItem } from "../finder/finderPage.js";
import type { PdfViewport } from "../pdf/pdfReader.js";
import { highlightPassage, markBox, passageItems } from "./highlightPassage.js";
import { previewKind } from "./previewKind.js";

describe("previewKind", () => {
  test.each([
    ["scan.PNG", "application/octet-stream", "image"],
    ["scan.pdf", "image/jpeg", "image"],
    ["report.pdf", "text/plain", "text"],
    ["data.JSON", "", "text"],
    ["feed", "application/json", "text"],
    ["invite.ics", "application/octet-stream", "text"],
    ["Contract.PDF", "", "pdf"],
    ["contract", "application/pdf", "pdf"],
    ["letter.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "unsupported"],
  ])("%s (%s) shows as %s", (name, type, kind) => {
    expect(previewKind(name, type)).toBe(kind);
  });
});

const item = (str: string): PageTextItem => ({ str, transform: [10, 0, 0, 10, 0, 0], width: 10 });
const viewport: PdfViewport = { width: 810, height: 1080, scale: 1.35, transform: [1.35, 0, 0, -1.35, 0, 1080] };

describe("passageItems", () => {
  const items = ["Clause 4: the  carrier", "", "delivers the goods", "to the consignee", "named on page 4.", "Signed"].map(item);

  test.each([
    ["a passage across items, whatever its spaces, line breaks and case", "THE CARRIER\ndelivers   the goods", [0, 2]],
    ["a passage inside one item", "to the consignee", [3, 3]],
    ["11 characters", "the carrier", null],
    ["a passage that is not on the page", "nothing of this is on the page", null],
  ])("%s", (_name, passage, expected) => {
    expect(passageItems(items, passage)).toEqual(expected);
  });

  test("items of white space alone between words neither break a match nor get a mark", () => {
    const page = ["Page 30", "", "Clause 30: the carrier delivers the goods ", "to the", " ", "consignee named on page 30."].map(item);
    expect(passageItems(page, "the goods to the consignee named")).toEqual([2, 5]);
    const element = document.createElement("div");
    highlightPassage(element, page, "the goods to the consignee named", viewport);
    expect(element.querySelectorAll(".pdf-highlight")).toHaveLength(3);
  });

  test("a passage over 120 characters is matched on its first 120", () => {
    const long = `the carrier delivers the goods to the consignee named on page 4. signed ${"x".repeat(130)}`;
    const page = ["Clause 4: the carrier delivers the goods to the consignee named on page 4. Signed", "x".repeat(49), "tail"].map(item);
    expect(passageItems(page, long)).toEqual([0, 1]);
  });

  test("without the whole passage, its first 40 characters start the mark, which reaches as far as the passage would", () => {
    const page = ["the carrier delivers the goods to the con", "signee", "somewhere else entirely", "and more after that"].map(item);
    const passage = "the carrier delivers the goods to the consignee named on page 4";
    expect(passageItems(page, passage)).toEqual([0, 2]);
  });

  test("a mark reaching past the end stops at the last item", () => {
    const page = ["Total amount due now", "is 12 euros and more to pay"].map(item);
    expect(passageItems(page, "total amount due now is 12 euros and more to pay later this month")).toEqual([0, 1]);
  });
});

describe("markBox", () => {
  test("places the mark from the item's transform through the viewport, 1.2 times the text height", () => {
    const box = markBox({ str: "Total", transform: [10, 0, 0, 10, 100, 700], width: 30 }, viewport);
    expect(box.left).toBeCloseTo(135, 9);
    expect(box.top).toBeCloseTo(1080 - 945 - 13.5, 9);
    expect(box.width).toBeCloseTo(40.5, 9);
    expect(box.height).toBeCloseTo(16.2, 9);
  });
});
