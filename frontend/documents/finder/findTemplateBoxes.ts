import type { PageBox, PageSize, PointRect } from "../boxes/pageBox.js";
import { mergeNearDuplicates, readDrawnShapes } from "./drawnShapes.js";
import type { FinderPage } from "./finderPage.js";
import { cleanLabel, isLabelLine, isValueLine, lineInsideBox, medianSize, nearestLabelLine } from "./labels.js";
import { makeMaskSampler } from "./maskSampler.js";
import { readTextLines } from "./textLines.js";

export type FoundFrom = "widget" | "outline" | "image" | "text";

/** A box proposed for a template, for the user to review. */
export interface FoundBox {
  key: string;
  label: string;
  kind: "TEXT" | "IMAGE";
  rect: PageBox;
  size: number;
  align: "left";
  multiline: boolean;
  /** Whether the label was read off the page. */
  labelled: boolean;
  from: FoundFrom;
  /** Wording the page already prints in the box. */
  currentText?: string;
  mask?: true;
  maskColor?: string;
}

export function makeFoundBox(
  rect: PointRect,
  label: string,
  labelled: boolean,
  from: FoundFrom,
  page: number,
  size: PageSize,
): FoundBox {
  const multiline = rect.height > 40;
  return {
    key: `found_${page}_${Math.round(rect.x)}_${Math.round(rect.yTop)}`,
    label,
    kind: "TEXT",
    rect: { page, x: rect.x / size.width, y: rect.yTop / size.height, width: rect.width / size.width, height: rect.height / size.height },
    size: multiline ? 10 : Math.min(13, Math.max(8, Math.round(0.45 * rect.height))),
    align: "left",
    multiline,
    labelled,
    from,
  };
}

/** Whether `rect` covers more than a third or so of the smaller of itself and the found box. */
export function overlapsFound(found: FoundBox, rect: PointRect, size: PageSize): boolean {
  const left = found.rect.x * size.width;
  const top = found.rect.y * size.height;
  const right = left + found.rect.width * size.width;
  const bottom = top + found.rect.height * size.height;
  const iw = Math.min(right, rect.x + rect.width) - Math.max(left, rect.x);
  const ih = Math.min(bottom, rect.yTop + rect.height) - Math.max(top, rect.yTop);
  if (iw <= 0 || ih <= 0) return false;
  const smaller = Math.min((right - left) * (bottom - top), rect.width * rect.height);
  return smaller > 0 && (iw * ih) / smaller > 0.35;
}

const widgetRect = ([x1 = 0, y1 = 0, x2 = 0, y2 = 0]: readonly number[], pageHeight: number): PointRect => ({
  x: Math.min(x1, x2),
  yTop: pageHeight - Math.max(y1, y2),
  width: Math.abs(x2 - x1),
  height: Math.abs(y2 - y1),
});

const byPlace = (a: PointRect, b: PointRect) => a.yTop - b.yTop || a.x - b.x;

/**
 * The boxes to fill on one page, read off its widgets, outlines, pictures and text, in that order.
 * A failure reading the page ends the search; the colour sampling never fails.
 */
export async function findTemplateBoxes(page: FinderPage, pageNumber: number): Promise<FoundBox[]> {
  const size = page.size;
  const lines = readTextLines(await page.textItems(), size.height);
  const shapes = readDrawnShapes(await page.drawingOps(), size);
  const sample = await makeMaskSampler(size, page.render);
  const annotations = await page.annotations();
  const found: FoundBox[] = [];
  const used = new Set<number>();
  const overlapsAny = (rect: PointRect) => found.some((box) => overlapsFound(box, rect, size));
  const box = (rect: PointRect, label: string, labelled: boolean, from: FoundFrom) =>
    makeFoundBox(rect, label, labelled, from, pageNumber, size);

  let widgets = 0;
  for (const annotation of annotations) {
    if (annotation.subtype !== "Widget" || !annotation.rect) continue;
    widgets += 1;
    found.push(box(widgetRect(annotation.rect, size.height), annotation.fieldName || `Field ${widgets}`, true, "widget"));
  }

  if (widgets === 0) {
    for (const rect of mergeNearDuplicates(shapes.rects).sort(byPlace)) {
      const labelLine = nearestLabelLine(rect, lines, used);
      if (labelLine >= 0) used.add(labelLine);
      const wording: string[] = [];
      lines.forEach((line, index) => {
        if (!lineInsideBox(line, rect)) return;
        used.add(index);
        const text = line.text.trim();
        if (text) wording.push(text);
      });
      const label = labelLine >= 0 ? cleanLabel(lines[labelLine]?.text ?? "") : `Field ${found.length + 1}`;
      const next = box(rect, label, labelLine >= 0, "outline");
      if (wording.length > 0) Object.assign(next, { currentText: wording.join(" "), mask: true, maskColor: sample(rect) });
      found.push(next);
    }
  }

  for (const picture of shapes.pictures) {
    if (overlapsAny(picture)) continue;
    const labelLine = nearestLabelLine(picture, lines, used);
    if (labelLine >= 0) used.add(labelLine);
    const logos = found.filter((b) => b.kind === "IMAGE").length;
    const label = labelLine >= 0 ? cleanLabel(lines[labelLine]?.text ?? "") : `Logo ${logos + 1}`;
    found.push({
      ...box(picture, label, labelLine >= 0, "image"),
      kind: "IMAGE",
      multiline: false,
      mask: true,
      maskColor: sample(picture),
    });
  }

  const median = medianSize(lines);
  lines.forEach((line, index) => {
    if (used.has(index) || !isValueLine(line, median, size.height)) return;
    const rect = { x: line.x, yTop: line.yTop, width: Math.min(1.15 * line.width, size.width - line.x), height: 1.25 * line.size };
    if (overlapsAny(rect)) return;
    found.push({
      ...box(rect, cleanLabel(line.text).slice(0, 40), false, "text"),
      currentText: line.text.trim(),
      mask: true,
      maskColor: sample(rect),
      size: Math.round(line.size),
    });
  });

  if (found.length < 3) {
    lines.forEach((line, index) => {
      if (used.has(index) || !isLabelLine(line, median)) return;
      const width = Math.min(Math.max(1.6 * line.width, 0.25 * size.width), size.width - line.x);
      const rect = { x: line.x, yTop: line.yTop + line.size + 3, width, height: 1.9 * line.size };
      if (rect.yTop + rect.height > size.height || width < 0.1 * size.width || overlapsAny(rect)) return;
      found.push(box(rect, cleanLabel(line.text), true, "text"));
    });
  }
  return found;
}
