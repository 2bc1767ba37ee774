import type { TemplateField } from "../../core/contract/index.js";
import type { StandardFace } from "../pdf/pdfWriter.js";

/** Measures a text at a size, in points. */
export interface TextMeasure {
  widthOfText: (text: string, size: number) => number;
}

/** Red, green and blue from 0 to 1. */
export interface Rgb {
  red: number;
  green: number;
  blue: number;
}

export const SMALLEST_SIZE = 5;
const SHRINK_STEP = 0.5;
export const LINE_HEIGHT = 1.15;

interface Faces {
  plain: StandardFace;
  bold: StandardFace;
  italic: StandardFace;
  boldItalic: StandardFace;
}

const FACES: Record<"sans" | "serif" | "mono", Faces> = {
  sans: { plain: "Helvetica", bold: "Helvetica-Bold", italic: "Helvetica-Oblique", boldItalic: "Helvetica-BoldOblique" },
  serif: { plain: "Times-Roman", bold: "Times-Bold", italic: "Times-Italic", boldItalic: "Times-BoldItalic" },
  mono: { plain: "Courier", bold: "Courier-Bold", italic: "Courier-Oblique", boldItalic: "Courier-BoldOblique" },
};

/** The standard face a box prints in, from its typeface, weight and slant. */
export function standardFontFor(box: Pick<TemplateField, "font" | "bold" | "italic">): StandardFace {
  const faces = box.font === "serif" || box.font === "mono" ? FACES[box.font] : FACES.sans;
  if (box.bold) return box.italic ? faces.boldItalic : faces.bold;
  return box.italic ? faces.italic : faces.plain;
}

/** "#rrggbb" or "rrggbb" in any case, trimmed; anything else gives `fallback`. */
export function parseHexColour(text: string | null | undefined, fallback: Rgb): Rgb {
  const match = /^#?([0-9a-f]{6})$/i.exec(text?.trim() ?? "");
  if (!match?.[1]) return fallback;
  const digits = match[1];
  const pair = (at: number) => parseInt(digits.slice(at, at + 2), 16) / 255;
  return { red: pair(0), green: pair(2), blue: pair(4) };
}

/**
 * Lines of `text` no wider than `width` where the words allow: paragraphs at line feeds, words
 * filled greedily; a word wider than the width keeps a line of its own.
 */
export function wrapText(text: string, font: TextMeasure, size: number, width: number): string[] {
  const lines: string[] = [];
  for (const paragraph of text.split("\n")) {
    let line = "";
    for (const word of paragraph.split(/\s+/).filter((w) => w !== "")) {
      const candidate = line === "" ? word : `${line} ${word}`;
      if (line !== "" && font.widthOfText(candidate, size) > width) {
        lines.push(line);
        line = word;
      } else line = candidate;
    }
    lines.push(line);
  }
  return lines.length > 0 ? lines : [text];
}

export interface FittedText {
  size: number;
  lines: string[];
}

/**
 * The value's lines at the first size, in half-point steps down from `start`, at which they fit
 * `width` × `height`; at the smallest size they are taken as they are.
 */
export function fitText(value: string, font: TextMeasure, start: number, width: number, height: number, multiline: boolean): FittedText {
  const layout = (size: number) => (multiline ? wrapText(value, font, size, width) : [value]);
  let size = start;
  let lines = layout(size);
  const overflows = () =>
    Math.max(...lines.map((line) => font.widthOfText(line, size))) > width || lines.length * size * LINE_HEIGHT > height;
  while (size > SMALLEST_SIZE && overflows()) {
    size = Math.max(SMALLEST_SIZE, size - SHRINK_STEP);
    if (multiline) lines = layout(size);
  }
  return { size, lines };
}
