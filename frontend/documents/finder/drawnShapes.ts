import type { PageSize, PointRect } from "../boxes/pageBox.js";
import { identityMatrix as identity, multiplyTransform, type Matrix } from "../pdf/matrix.js";
import type { DrawingOp } from "./finderPage.js";

const apply = ([a, b, c, d, e, f]: Matrix, x: number, y: number) => ({ x: a * x + c * y + e, y: b * x + d * y + f });

/** The rectangle, measured from the page top, spanned by two corners mapped through `t`. */
function span(t: Matrix, x0: number, y0: number, x1: number, y1: number, pageHeight: number): PointRect {
  const p = apply(t, x0, y0);
  const q = apply(t, x1, y1);
  const low = Math.min(p.y, q.y);
  const high = Math.max(p.y, q.y);
  const left = Math.min(p.x, q.x);
  return { x: left, yTop: pageHeight - high, width: Math.max(p.x, q.x) - left, height: high - low };
}

/** Rectangles that differ by a few points at every edge folded into one that spans them. */
export function mergeNearDuplicates(list: readonly PointRect[]): PointRect[] {
  const kept: PointRect[] = [];
  for (const rect of list) {
    const twin = kept.find(
      (k) =>
        Math.abs(k.x - rect.x) < 4 &&
        Math.abs(k.yTop - rect.yTop) < 4 &&
        Math.abs(k.width - rect.width) < 6 &&
        Math.abs(k.height - rect.height) < 6,
    );
    if (twin) {
      twin.x = Math.min(twin.x, rect.x);
      twin.yTop = Math.min(twin.yTop, rect.yTop);
      twin.width = Math.max(twin.width, rect.width);
      twin.height = Math.max(twin.height, rect.height);
    } else {
      kept.push({ ...rect });
    }
  }
  return kept;
}

export interface DrawnShapes {
  /** Path rectangles of a box's size, not yet merged. */
  rects: PointRect[];
  /** Painted images of a picture's size, merged. */
  pictures: PointRect[];
}

/** The boxes and pictures a page draws, from its drawing operations in content order. */
export function readDrawnShapes(ops: readonly DrawingOp[], { width: W, height: H }: PageSize): DrawnShapes {
  let current: Matrix = identity;
  const saved: Matrix[] = [];
  const rects: PointRect[] = [];
  const pictures: PointRect[] = [];
  for (const op of ops) {
    switch (op.kind) {
      case "save":
        saved.push(current);
        break;
      case "restore":
        current = saved.pop() ?? identity;
        break;
      case "transform":
        current = multiplyTransform(current, op.matrix);
        break;
      case "image": {
        const r = span(current, 0, 0, 1, 1, H);
        if (r.width > 0.03 * W && r.width < 0.85 * W && r.height > 0.012 * H && r.height < 0.35 * H) pictures.push(r);
        break;
      }
      case "path": {
        if (op.box?.length !== 4) break;
        const [x0, y0, x1, y1] = op.box as [number, number, number, number];
        const r = span(current, x0, y0, x1, y1, H);
        if (r.width > 0.08 * W && r.width < 0.95 * W && r.height > 8 && r.height < 0.2 * H) rects.push(r);
        break;
      }
    }
  }
  return { rects, pictures: mergeNearDuplicates(pictures) };
}
