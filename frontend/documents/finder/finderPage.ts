import type { PageSize } from "../boxes/pageBox.js";
import type { Matrix } from "../pdf/matrix.js";

/** A run of page text: its text, text matrix (e, f the baseline start) and advance width. */
export interface PageTextItem {
  str: string;
  transform: readonly number[];
  width?: number;
}

/** An annotation: subtype, rectangle (x1, y1, x2, y2 in PDF coordinates) and a widget's field. */
export interface PageAnnotation {
  subtype: string;
  rect?: readonly number[] | null;
  fieldName?: string | null;
}

/** The drawing operations of a page that the finder reads, in content order. */
export type DrawingOp =
  | { kind: "save" }
  | { kind: "restore" }
  | { kind: "transform"; matrix: Matrix }
  | { kind: "image" }
  /** One painted or clipped path; `box` is minimum x, minimum y, maximum x, maximum y. */
  | { kind: "path"; box: readonly number[] | null };

/** Renders the page at `scale` into a 2D context that already has the right size. */
export type PageRenderer = (context: CanvasRenderingContext2D, scale: number) => Promise<void>;

/** One page as the finder reads it, all lengths in points at scale 1. */
export interface FinderPage {
  size: PageSize;
  textItems: () => Promise<readonly PageTextItem[]>;
  annotations: () => Promise<readonly PageAnnotation[]>;
  drawingOps: () => Promise<readonly DrawingOp[]>;
  render: PageRenderer;
}
