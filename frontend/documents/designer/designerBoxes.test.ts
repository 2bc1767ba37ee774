import { describe, expect, test } from "vitest";
import { buildTemplateField } from "../../core/contract/fixtures/index.js";
import type { FoundBox } from "../finder/findTemplateBoxes.js";
import { acceptedBox, larger, notPlacedYet, placedBox, saveProblem, smaller, templateNameFrom } from "./designerBoxes.js";
import { zoomIn, zoomOut } from "../stage/PagerZoom.js";

const found = (overrides: Partial<FoundBox> = {}): FoundBox => ({
  key: "found_1",
  label: "Name",
  kind: "TEXT",
  rect: { page: 1, x: 0.1, y: 0.1, width: 0.3, height: 0.03 },
  size: 11,
  align: "left",
  multiline: false,
  labelled: true,
  from: "outline",
  ...overrides,
});

describe("placedBox", () => {
  test.each([
    ["text", { kind: "TEXT", label: "Field 3", multiline: false, size: 11, width: 0.32, height: 0.028 }],
    ["notes", { kind: "TEXT", label: "Field 3", multiline: true, size: 10, width: 0.62, height: 0.09 }],
    ["image", { kind: "IMAGE", label: "Logo", multiline: false, size: 11, width: 0.18, height: 0.06 }],
  ] as const)("the %s tool places its box centred on the click, held on the page", (tool, expected) => {
    const box = placedBox(tool, { x: 0.99, y: 0.5 }, 2, 2, 36 ** 3);
    expect(box).toMatchObject({ key: "field_1000_3", kind: expected.kind, label: expected.label, multiline: expected.multiline, size: expected.size, align: "left", required: false });
    expect(box?.rect).toEqual({ page: 2, x: 1 - expected.width, y: 0.5 - expected.height / 2, width: expected.width, height: expected.height });
  });

  test("the select tool places nothing", () => {
    expect(placedBox("select", { x: 0.5, y: 0.5 }, 1, 0)).toBeNull();
  });
});

describe("notPlacedYet", () => {
  const placed = [buildTemplateField({ rect: { page: 1, x: 0.1, y: 0.1, width: 0.2, height: 0.02 } })];
  test.each([
    ["a corner within 0.02 both ways is taken", { page: 1, x: 0.115, y: 0.085 }, 0],
    ["just over 0.02 away in x is free", { page: 1, x: 0.121, y: 0.1 }, 1],
    ["just over 0.02 away in y is free", { page: 1, x: 0.1, y: 0.079 }, 1],
    ["the same place on another page is free", { page: 2, x: 0.1, y: 0.1 }, 1],
  ])("%s", (_, at, left) => {
    expect(notPlacedYet([found({ rect: { width: 0.3, height: 0.03, ...at } })], placed)).toHaveLength(left);
  });
});

describe("acceptedBox", () => {
  test("takes the trimmed name, keeps the wording as the start and drops what only the finder needs", () => {
    const box = acceptedBox(found({ currentText: "Order 4711", mask: true, maskColor: "#fff2cc" }), "  Order  ");
    expect(box).toEqual({ key: "found_1", label: "Order", kind: "TEXT", rect: found().rect, size: 11, align: "left", multiline: false, required: false, mask: true, maskColor: "#fff2cc", defaultValue: "Order 4711" });
    expect(acceptedBox(found(), "   ").label).toBe("Name");
    expect("defaultValue" in acceptedBox(found(), "x")).toBe(false);
  });
});

describe("saveProblem", () => {
  const named = buildTemplateField({ key: "a", label: "A" });
  test.each([
    ["a name of spaces", "  ", [named], { message: "Give the template a name" }],
    ["no boxes", "Voucher", [], { message: "Place at least one box, so there is something to fill in" }],
    ["a label of spaces selects its box", "Voucher", [named, buildTemplateField({ key: "b", label: "  " })], { message: "Every box needs a label — it is what people filling this in will read", select: "b" }],
    ["nothing wrong", "Voucher", [named], null],
  ])("%s", (_, name, boxes, problem) => {
    expect(saveProblem(name, boxes)).toEqual(problem);
  });
});

describe("steps", () => {
  test("the zoom keeps to 0.5–3 in quarter steps; the size to 5–48", () => {
    const outs = [1.25];
    while ((outs.at(-1) ?? 0) > 0.5) outs.push(zoomOut(outs.at(-1) ?? 0));
    expect(outs).toEqual([1.25, 1, 0.75, 0.5]);
    expect([zoomOut(0.5), zoomIn(2.75), zoomIn(3)]).toEqual([0.5, 3, 3]);
    expect([smaller(5), smaller(6), larger(48), larger(47)]).toEqual([5, 5, 48, 48]);
  });

  test("the name starts as the file's without its .pdf ending in any case", () => {
    expect([templateNameFrom("Voucher.PDF"), templateNameFrom("a.pdf.pdf"), templateNameFrom("notes.txt")]).toEqual(["Voucher", "a.pdf", "notes.txt"]);
  });
});
