import { useLayoutEffect, useRef, useState, type KeyboardEvent, type RefObject } from "react";

/** What one row of a keyboard-operated list carries on its outer element. */
export interface CursorRow {
  tabIndex: 0 | -1;
  onKeyDown(event: KeyboardEvent<HTMLElement>): void;
  onFocus(): void;
  /** The cursor has just moved onto this row: it takes the focus once drawn (`useCursorFocus`). */
  focus: boolean;
}

export interface RowCursor {
  /** The row the cursor moved to and that is still to take the focus, or -1: a windowed list draws it. */
  moving: number;
  rowAt(index: number): CursorRow;
}

const moves: Record<string, (index: number, last: number) => number> = {
  ArrowDown: (index, last) => Math.min(last, index + 1),
  ArrowUp: (index) => Math.max(0, index - 1),
  Home: () => 0,
  End: (_index, last) => last,
};

/**
 * A keyboard cursor over the rows of a list: Tab enters the list at one row, the arrows, Home and
 * End move between rows, Enter (or Space) opens the row the cursor is on. A row moved to takes the
 * focus once it is drawn, so it works over a windowed list whose next row is not drawn yet.
 */
export function useRowCursor(count: number, open: (index: number) => void): RowCursor {
  const [cursor, setCursor] = useState({ index: 0, moved: false });
  const index = Math.min(cursor.index, Math.max(0, count - 1));
  return {
    moving: cursor.moved ? index : -1,
    rowAt: (row) => ({
      tabIndex: row === index ? 0 : -1,
      focus: cursor.moved && row === index,
      onFocus: () => {
        if (row !== index || cursor.moved) setCursor({ index: row, moved: false });
      },
      onKeyDown: (event) => {
        if (event.target !== event.currentTarget || event.altKey || event.ctrlKey || event.metaKey) return;
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          open(row);
          return;
        }
        const move = moves[event.key];
        if (!move) return;
        event.preventDefault();
        setCursor({ index: move(row, count - 1), moved: true });
      },
    }),
  };
}

/** Gives a row the focus when the cursor has just moved onto it, also when it is drawn only afterwards. */
export function useCursorFocus(ref: RefObject<HTMLElement | null>, focus: boolean): void {
  const taken = useRef(false);
  useLayoutEffect(() => {
    if (!focus) taken.current = false;
    else if (!taken.current) {
      taken.current = true;
      ref.current?.focus({ preventScroll: true });
    }
  }, [ref, focus]);
}
