import type { PageTextItem } from "./finderPage.js";

/** One line of page text after merging; `size` is the largest font size merged into it. */
export interface TextLine {
  text: string;
  x: number;
  yTop: number;
  width: number;
  size: number;
}

interface RawItem extends TextLine {
  blank: boolean;
}

function rawItem(item: PageTextItem, pageHeight: number): RawItem {
  const size = Math.abs(item.transform[3] ?? 0);
  const x = item.transform[4] ?? 0;
  const f = item.transform[5] ?? 0;
  const width = item.width ? item.width : size * 0.5 * item.str.length;
  return { text: item.str, blank: item.str.trim() === "", x, yTop: pageHeight - f - size, width, size };
}

/** The page's text items merged into lines, top to bottom, each in the order it was started. */
export function readTextLines(items: readonly PageTextItem[], pageHeight: number): TextLine[] {
  const raw = items
    .filter((item) => item.str !== "")
    .map((item) => rawItem(item, pageHeight))
    .sort((a, b) => a.yTop - b.yTop || a.x - b.x);
  const lines: TextLine[] = [];
  let pendingSpace = false;
  for (const item of raw) {
    const last = lines.at(-1);
    const onRow = last !== undefined && Math.abs(last.yTop - item.yTop) <= Math.max(2, 0.35 * item.size);
    if (item.blank) {
      if (onRow) pendingSpace = true;
      continue;
    }
    const gap = last ? item.x - (last.x + last.width) : 0;
    if (last && onRow && gap < 1.2 * item.size) {
      if (pendingSpace || gap > 0.3 * item.size) last.text += " ";
      last.text += item.text;
      last.width = Math.max(last.width, item.x + item.width - last.x);
      last.size = Math.max(last.size, item.size);
    } else {
      lines.push({ text: item.text, x: item.x, yTop: item.yTop, width: item.width, size: item.size });
    }
    pendingSpace = false;
  }
  return lines;
}
