import { describe, expect, test } from "vitest";
import { draggedRect, type DragStart } from "./boxDrag.js";
import { boxAtClick, clamp, clampToPage, fromPdfRect, fromPointRect, toPdfRect, toPointRect } from "./pageBox.js";

describe("clamp and clampToPage", () => {
  test.each([
    [0.5, 0.2, 0.5],
    [-0.1, 0.2, 0],
    [0.9, 0.2, 0.8],
    [0.5, 1.3, 0],
  ])("clampToPage(%d, %d) = %d", (value, extent, expected) => {
    expect(clampToPage(value, extent)).toBeCloseTo(expected, 12);
  });

  test("the lower bound wins when the upper lies below it", () => {
    expect(clamp(0.5, 0.3, 0.1)).toBe(0.3);
  });

  test.each([
    ["the right edge", { x: 1, y: 0.5 }, { x: 0.68, y: 0.486 }],
    ["the top left corner", { x: 0, y: 0 }, { x: 0, y: 0 }],
  ])("a new 0.32 × 0.028 box clicked at %s", (_name, click, expected) => {
    const box = boxAtClick(click, { width: 0.32, height: 0.028 });
    expect(box.x).toBeCloseTo(expected.x, 12);
    expect(box.y).toBeCloseTo(expected.y, 12);
  });
});

describe("point conversions", () => {
  const page = { width: 600, height: 800 };
  const box = { x: 0.1, y: 0.25, width: 0.5, height: 0.125 };

  test("to the PDF's own coordinates and back", () => {
    const pdf = toPdfRect(box, page);
    expect(pdf).toEqual({ left: 60, bottom: 500, width: 300, height: 100 });
    expect(fromPdfRect(pdf, page)).toEqual(box);
  });

  test("to points from the top and back", () => {
    const points = toPointRect(box, page);
    expect(points).toEqual({ x: 60, yTop: 200, width: 300, height: 100 });
    expect(fromPointRect(points, page)).toEqual(box);
  });
});

describe("draggedRect", () => {
  const page = { width: 500, height: 1000 };
  const limits = { minWidth: 0.02, minHeight: 0.012 };
  const start = (mode: DragStart["mode"], rect = { x: 0.4, y: 0.4, width: 0.2, height: 0.1, page: 2 }) => ({ mode, pointerX: 100, pointerY: 100, rect });

  test.each([
    ["within the page", { x: 150, y: 200 }, { x: 0.5, y: 0.5 }],
    ["past the right and bottom edges", { x: 1000, y: 2000 }, { x: 0.8, y: 0.9 }],
    ["past the left and top edges", { x: -1000, y: -2000 }, { x: 0, y: 0 }],
  ])("a move %s", (_name, pointer, expected) => {
    const moved = draggedRect(start("move"), pointer, page, limits);
    expect(moved.x).toBeCloseTo(expected.x, 12);
    expect(moved.y).toBeCloseTo(expected.y, 12);
    expect(moved).toMatchObject({ width: 0.2, height: 0.1, page: 2 });
  });

  test.each([
    ["past the page's edges", { x: 1000, y: 2000 }, { width: 0.6, height: 0.6 }],
    ["below the minimum", { x: -1000, y: -2000 }, { width: 0.02, height: 0.012 }],
  ])("a resize %s", (_name, pointer, expected) => {
    const resized = draggedRect(start("resize"), pointer, page, limits);
    expect(resized.width).toBeCloseTo(expected.width, 12);
    expect(resized.height).toBeCloseTo(expected.height, 12);
    expect(resized).toMatchObject({ x: 0.4, y: 0.4 });
  });

  test("a box nearer the edge than the minimum gets exactly the minimum", () => {
    const resized = draggedRect(start("resize", { x: 0.99, y: 0.995, width: 0.01, height: 0.005, page: 1 }), { x: 0, y: 0 }, page, limits);
    expect(resized).toMatchObject({ width: 0.02, height: 0.012 });
  });
});
