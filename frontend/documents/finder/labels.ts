import type { PointRect } from "../boxes/pageBox.js";
import type { TextLine } from "./textLines.js";

const hasLetter = /\p{L}/u;
const onlyFigures = /^[\d\s+.,:/()€$£%-]*$/u;
const isCapitals = (text: string) => text === text.toUpperCase();

/**
 * The unused line whose foot lies just above the box (−2 to 26 points) and overlaps it enough;
 * the smallest gap wins, the earlier line on a tie. Its index, or -1.
 */
export function nearestLabelLine(box: PointRect, lines: readonly TextLine[], used: ReadonlySet<number>): number {
  let found = -1;
  let bestGap = Infinity;
  lines.forEach((line, index) => {
    if (used.has(index)) return;
    const gap = box.yTop - (line.yTop + line.size);
    const overlap = Math.min(box.x + box.width, line.x + line.width) - Math.max(box.x, line.x);
    if (gap < -2 || gap > 26 || overlap < Math.min(40, 0.5 * line.width)) return;
    if (gap < bestGap) {
      found = index;
      bestGap = gap;
    }
  });
  return found;
}

/** Whether the line's middle and start lie inside the box, with a little give. */
export function lineInsideBox(line: TextLine, box: PointRect): boolean {
  const mid = line.yTop + line.size / 2;
  return mid > box.yTop - 2 && mid < box.yTop + box.height + 2 && line.x > box.x - 4 && line.x < box.x + box.width;
}

/** Whether a line reads as a filled-in value: not tiny, not huge, not a heading, not a footer. */
export function isValueLine(line: TextLine, medianSize: number, pageHeight: number): boolean {
  const t = line.text.trim();
  if (t.length < 3 || t.length > 90) return false;
  if (line.size > 1.6 * medianSize) return false;
  if (line.yTop > 0.9 * pageHeight) return false;
  return !(hasLetter.test(t) && isCapitals(t) && t.length < 18);
}

/** Whether a line reads as the label of a field: a short caption in capitals or ending in a colon. */
export function isLabelLine(line: TextLine, medianSize: number): boolean {
  const t = line.text.trim();
  if (t.length < 3 || t.length > 40) return false;
  if (line.size > 1.4 * medianSize) return false;
  if (onlyFigures.test(t)) return false;
  return isCapitals(t) || t.endsWith(":");
}

/** A label as the person filling in reads it: "FULL NAME:" gives "Full name". */
export function cleanLabel(text: string): string {
  const t = text.replace(/\s+/gu, " ").trim().replace(/[:*]+$/u, "");
  if (t === "") return "Field";
  if (!isCapitals(t)) return t;
  const [first = "", ...rest] = t.toLowerCase();
  return first.toUpperCase() + rest.join("");
}

/** The size at the upper middle of the lines' sizes; 10 for a page without text. */
export function medianSize(lines: readonly TextLine[]): number {
  const sizes = lines.map((line) => line.size).sort((a, b) => a - b);
  return sizes[Math.floor(sizes.length / 2)] ?? 10;
}
