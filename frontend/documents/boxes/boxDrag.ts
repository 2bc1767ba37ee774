import { clamp, type BoxRect } from "./pageBox.js";

export type DragMode = "move" | "resize";

/** A press on a box: where the pointer went down and the rectangle as it was then. */
export interface DragStart {
  mode: DragMode;
  pointerX: number;
  pointerY: number;
  rect: BoxRect;
}

export interface DragLimits {
  minWidth: number;
  minHeight: number;
}

/**
 * The rectangle for the pointer at (`pointerX`, `pointerY`) screen pixels over a page element
 * `page` pixels large. Deltas run from the press, never from the previous move, so the same
 * pointer position always gives the same rectangle.
 */
export function draggedRect<R extends BoxRect>(
  start: DragStart & { rect: R },
  pointer: { x: number; y: number },
  page: { width: number; height: number },
  limits: DragLimits,
): R {
  const dx = (pointer.x - start.pointerX) / page.width;
  const dy = (pointer.y - start.pointerY) / page.height;
  const r = start.rect;
  if (start.mode === "move")
    return { ...r, x: clamp(r.x + dx, 0, 1 - r.width), y: clamp(r.y + dy, 0, 1 - r.height) };
  return {
    ...r,
    width: clamp(r.width + dx, limits.minWidth, 1 - r.x),
    height: clamp(r.height + dy, limits.minHeight, 1 - r.y),
  };
}
