import { useLayoutEffect, useState, type RefCallback } from "react";
import { useWorkspaceShown } from "../workspaceShown.js";
import { RowWindow, type DrawnRows, type RowShape } from "./rowWindow.js";

export interface WindowedListOptions extends RowShape {
  /** The selected row, or -1: whenever a different row becomes selected it is scrolled into view. */
  selected?: number;
}

export interface WindowedList<E extends HTMLElement> extends DrawnRows {
  /** For the element that holds the rows (a list, a table body, a plain box). */
  ref: RefCallback<E>;
}

/**
 * Draws only the rows of a long list that are within reach of its scroller's visible part. The caller
 * draws rows `start` up to `end` (each with `ROW_INDEX` set to its index) between spacers of `before`
 * and `after` pixels (`WindowSpacer`). Rows are measured as they are drawn; until then the estimate
 * stands in.
 */
export function useWindowedList<E extends HTMLElement>({ count, estimate, keyOf, selected = -1 }: WindowedListOptions): WindowedList<E> {
  const [rows] = useState(() => new RowWindow());
  const [ref] = useState(() => (element: E | null) => rows.attach(element));
  const [drawn, setDrawn] = useState(rows.snapshot);
  const shown = useWorkspaceShown();

  // Followed from the layout phase, so a stretch the first measure picks is drawn before the frame is
  // painted: no frame shows the spacers alone, and a list first drawn hidden draws no rows.
  useLayoutEffect(() => rows.subscribe(() => setDrawn(rows.snapshot())), [rows]);
  useLayoutEffect(() => rows.drew({ count, estimate, keyOf }));
  useLayoutEffect(() => () => rows.detach(), [rows]);

  // Only a change of the selected row scrolls: rows arriving above it leave the user's scroll alone.
  const selectedKey = selected >= 0 && selected < count ? keyOf(selected) : null;
  useLayoutEffect(() => {
    if (selectedKey !== null) rows.reveal(selected);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [rows, selectedKey]);

  // Until the list has followed its scroller while shown, and while its workspace is switched away,
  // its rows are space. The stretch it drew stays known, so the same rows come back in the commit
  // that shows the workspace again.
  if ((drawn.end === 0 || !shown) && count > 0) return { ref, start: 0, end: 0, before: 0, after: count * estimate };
  const start = Math.min(drawn.start, count);
  const end = Math.min(Math.max(drawn.end, start), count);
  return { ref, start, end, before: drawn.before, after: end === drawn.end ? drawn.after : 0 };
}
