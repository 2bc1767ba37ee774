import type { PageTextItem } from "../finder/finderPage.js";
import { multiplyTransform } from "../pdf/matrix.js";
import type { PdfViewport } from "../pdf/pdfReader.js";

const PASSAGE_LIMIT = 120;
const PASSAGE_MINIMUM = 12;
const FALLBACK_LENGTH = 40;

const normalise = (text: string) => text.replace(/\s+/gu, " ").toLowerCase();

/** Whether a passage is long enough to be looked for. */
export const isMarkablePassage = (passage: string) => normalise(passage).slice(0, PASSAGE_LIMIT).trim().length >= PASSAGE_MINIMUM;

/**
 * The first and last index of the items that hold the passage on one page, or null. White
 * space and letter case never matter; when the whole passage (cut to 120 characters) is absent,
 * its first 40 characters are looked for and the mark reaches as far as the passage would.
 */
export function passageItems(items: readonly PageTextItem[], passage: string): [number, number] | null {
  const wanted = normalise(passage).slice(0, PASSAGE_LIMIT).trim();
  if (wanted.length < PASSAGE_MINIMUM) return null;
  let joined = "";
  const owner: number[] = [];
  // Items of white space alone, and the spaces at an item's ends, would leave runs of spaces
  // between words that no passage matches; each item joins trimmed, followed by one space.
  items.forEach((item, index) => {
    const text = normalise(item.str).trim();
    if (text === "") return;
    joined += `${text} `;
    for (let i = 0; i <= text.length; i += 1) owner.push(index);
  });
  let start = joined.indexOf(wanted);
  if (start < 0) start = joined.indexOf(wanted.slice(0, FALLBACK_LENGTH));
  if (start < 0) return null;
  const end = Math.min(start + wanted.length, owner.length - 1);
  return [owner[start] ?? 0, owner[end] ?? 0];
}

export interface MarkBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** Where the mark of one item lies on the page drawn at `viewport`, in CSS pixels. */
export function markBox(item: PageTextItem, viewport: PdfViewport): MarkBox {
  const [, , c, d, e, f] = multiplyTransform(viewport.transform, item.transform);
  const height = Math.hypot(c, d);
  return { left: e, top: f - height, width: (item.width ?? 0) * viewport.scale, height: 1.2 * height };
}

/** Marks the passage on one drawn page by adding `pdf-highlight` elements to its element. */
export function highlightPassage(pageElement: HTMLElement, items: readonly PageTextItem[], passage: string, viewport: PdfViewport): void {
  const range = passageItems(items, passage);
  if (!range) return;
  for (let index = range[0]; index <= range[1]; index += 1) {
    const item = items[index];
    if (!item || item.str.trim() === "") continue;
    const box = markBox(item, viewport);
    const mark = document.createElement("div");
    mark.className = "pdf-highlight";
    Object.assign(mark.style, { left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px` });
    pageElement.append(mark);
  }
}
