import { describe, expect, test } from "vitest";
import { labelFromFieldName } from "./editorFields.js";
import { afterTyping, biggerMark, pdfFileName, placedMark, smallerMark, withMark, type EditorTool, type PageMark } from "./editorMarks.js";

const NOW = new Date("2027-03-04T23:30:00Z");
const mark = (over: Partial<PageMark>): PageMark => ({
  id: "m",
  page: 1,
  x: 0.1,
  y: 0.1,
  width: 0.3,
  height: 0.028,
  text: "Hello",
  size: 12,
  align: "left",
  tool: "text",
  imageFileId: null,
  ...over,
});

describe("stamping marks", () => {
  test.each<[EditorTool, Partial<PageMark> | null]>([
    ["select", null],
    ["text", { width: 0.3, height: 0.028, text: "", size: 12, align: "left" }],
    ["check", { width: 0.03, height: 0.022, text: "X", size: 16, align: "center" }],
    ["date", { width: 0.16, height: 0.026, text: "04/03/2027", size: 12, align: "left" }],
    ["signature", { width: 0.26, height: 0.045, text: "", size: 20, align: "left" }],
    ["image", { width: 0.2, height: 0.07, text: "", size: 12, align: "left", imageFileId: null }],
  ])("the %s tool stamps %o", (tool, expected) => {
    const placed = placedMark(tool, { x: 0.5, y: 0.5 }, 2, "m-1", NOW);
    if (expected === null) expect(placed).toBeNull();
    else expect(placed).toMatchObject({ ...expected, id: "m-1", page: 2, tool, x: 0.5 - (expected.width ?? 0) / 2, y: 0.5 - (expected.height ?? 0) / 2 });
  });

  test("a mark placed at the page's edge stays on the page", () => {
    expect(placedMark("text", { x: 0.99, y: 0 }, 1, "m", NOW)).toMatchObject({ x: 0.7, y: 0 });
  });

  test("a new logo box replaces the one on another page; other marks add up", () => {
    const first = mark({ id: "logo-1", tool: "image", page: 1 });
    const tick = mark({ id: "tick", tool: "check" });
    const second = mark({ id: "logo-2", tool: "image", page: 3 });
    expect(withMark(withMark([first], tick), second).map((m) => m.id)).toEqual(["tick", "logo-2"]);
    expect(withMark([tick], mark({ id: "tick-2", tool: "check" })).map((m) => m.id)).toEqual(["tick", "tick-2"]);
  });

  test.each([
    ["blank text", mark({ text: "   " }), []],
    ["typed text", mark({ text: "Ana" }), ["m"]],
    ["blank logo box", mark({ tool: "image", text: "" }), ["m"]],
  ])("leaving the input of a mark with %s keeps %o", (_, m, kept) => {
    const other = mark({ id: "other", text: "" });
    expect(afterTyping([m, other], "m").map((x) => x.id)).toEqual([...kept, "other"]);
  });

  test("the text size stays within 6 and 48 points", () => {
    expect([smallerMark(7), smallerMark(6), biggerMark(47), biggerMark(48)]).toEqual([6, 6, 48, 48]);
  });
});

describe("names", () => {
  test.each([
    ["Form.PDF", "Form.PDF"],
    ["Form", "Form.pdf"],
    ["offer.pdf", "offer.pdf"],
    ["scan.pdf.txt", "scan.pdf.txt.pdf"],
  ])("the made PDF of %s is saved as %s", (name, expected) => {
    expect(pdfFileName(name)).toBe(expected);
  });

  test.each([
    ["customer.name", "Customer name"],
    ["ship__to--port", "Ship to port"],
    ["invoiceNumberX", "Invoice Number X"],
    ["  .trailing_ ", "Trailing"],
    ["größeWert", "Größe Wert"],
    ["großE", "GroßE"],
  ])("field %s is labelled %s", (name, label) => {
    expect(labelFromFieldName(name)).toBe(label);
  });
});
