import { describe, expect, test } from "vitest";
import { fitText, parseHexColour, standardFontFor, wrapText } from "./textLayout.js";

// Every character half the size wide: widths are easy to reckon by hand.
const halfEm = { widthOfText: (text: string, size: number) => text.length * size * 0.5 };
const fallback = { red: 0.1, green: 0.2, blue: 0.3 };

describe("wrapText", () => {
  test.each([
    ["fills words greedily", "aa bb cc dd", 30, ["aa bb", "cc dd"]],
    ["collapses runs of white space", "aa \t  bb", 100, ["aa bb"]],
    ["keeps a word wider than the width on its own line", "a toolongword b", 30, ["a", "toolongword", "b"]],
    ["starts each paragraph on a new line", "aa\nbb", 100, ["aa", "bb"]],
    ["gives an empty line for an empty paragraph", "aa\n\nbb", 100, ["aa", "", "bb"]],
    ["gives one empty line for blank text", "   ", 100, [""]],
  ])("%s", (_, text, width, lines) => {
    expect(wrapText(text, halfEm, 10, width)).toEqual(lines);
  });
});

describe("fitText", () => {
  test.each([
    // 40 characters at 0.5 em fit 94 points from 4.7 points: the loop stops at 5.
    ["a long one-line value ends at the smallest size", "x".repeat(40), 11, 94, 20, false, 5, 1],
    // 10 characters: 10 × s × 0.5 ≤ 60 first at s = 12 from 14.
    ["a one-line value ends at the first size that fits", "x".repeat(10), 14, 60, 40, false, 12, 1],
    ["a value that fits keeps its size", "short", 11, 200, 20, false, 11, 1],
    // Two lines at 10 (2 × 10 × 1.15 = 23 > 20); at 8.5 two lines take 19.55.
    ["a multi-line value shrinks until its lines fit the height", "aaaa bbbb", 10, 30, 20, true, 8.5, 2],
    ["a start at or below the smallest size is kept", "x".repeat(50), 4, 10, 5, false, 4, 1],
  ])("%s", (_, value, start, width, height, multiline, size, lineCount) => {
    const fitted = fitText(value, halfEm, start, width, height, multiline);
    expect(fitted.size).toBe(size);
    expect(fitted.lines).toHaveLength(lineCount);
  });

  test("a multi-line value wraps again at each smaller size", () => {
    // At 10 each word needs its own line (three lines, 34.5 high); from 6.5 two words share one.
    const fitted = fitText("aaaa bbbb cccc", halfEm, 10, 31, 18, true);
    expect(fitted).toEqual({ size: 6.5, lines: ["aaaa bbbb", "cccc"] });
  });
});

describe("parseHexColour", () => {
  test.each([
    ["#ff0000", { red: 1, green: 0, blue: 0 }],
    ["0D1729", { red: 13 / 255, green: 23 / 255, blue: 41 / 255 }],
    ["  #00FF00 ", { red: 0, green: 1, blue: 0 }],
    ["#fff", fallback],
    ["#gggggg", fallback],
    ["##ffffff", fallback],
    ["", fallback],
    [undefined, fallback],
  ])("%s", (text, colour) => {
    expect(parseHexColour(text, fallback)).toEqual(colour);
  });
});

describe("standardFontFor", () => {
  test.each([
    [{}, "Helvetica"],
    [{ font: "sans", bold: true } as const, "Helvetica-Bold"],
    [{ italic: true }, "Helvetica-Oblique"],
    [{ bold: true, italic: true }, "Helvetica-BoldOblique"],
    [{ font: "serif" } as const, "Times-Roman"],
    [{ font: "serif", bold: true } as const, "Times-Bold"],
    [{ font: "serif", italic: true } as const, "Times-Italic"],
    [{ font: "serif", bold: true, italic: true } as const, "Times-BoldItalic"],
    [{ font: "mono" } as const, "Courier"],
    [{ font: "mono", bold: true } as const, "Courier-Bold"],
    [{ font: "mono", italic: true } as const, "Courier-Oblique"],
    [{ font: "mono", bold: true, italic: true } as const, "Courier-BoldOblique"],
  ])("%o", (box, face) => {
    expect(standardFontFor(box)).toBe(face);
  });
});
