import { useCallback, useState, type ReactNode } from "react";
import { ROW_INDEX } from "./rowWindow.js";
import { useWindowedList } from "./useWindowedList.js";
import { WindowSpacer } from "./WindowSpacer.js";

/** What a drawn row carries on its outer element: its index for measuring, and its place for screen readers. */
export type RowPlace = Record<string, number>;

export interface WindowedRowsProps<T> {
  rows: readonly T[];
  keyOf: (row: T) => string;
  /** Height in pixels of a row not yet drawn. */
  estimate: number;
  /** The element that holds the rows: a list, a table body (spacers span `columns` cells) or a plain box. */
  as?: "ul" | "tbody" | "div";
  columns?: number;
  className?: string;
  /** The selected row's index, or -1: a newly selected row is scrolled into view. */
  selected?: number;
  /** Draws one row; its outer element spreads `place`. */
  children: (row: T, index: number, place: RowPlace) => ReactNode;
}

/** Where a row stands: list items by position in the set, table rows by row index (the header row is 1). */
function placeOf(as: "ul" | "tbody" | "div", index: number, count: number): RowPlace {
  if (as === "tbody") return { [ROW_INDEX]: index, "aria-rowindex": index + 2 };
  if (as === "ul") return { [ROW_INDEX]: index, "aria-posinset": index + 1, "aria-setsize": count };
  return { [ROW_INDEX]: index };
}

/** The same place object for a row while its index and the count stand, so a memoised row is not drawn again for a new one. */
class RowPlaces {
  private shape = "";
  private readonly known = new Map<number, RowPlace>();

  at(as: "ul" | "tbody" | "div", index: number, count: number): RowPlace {
    if (this.shape !== `${as} ${count}`) {
      this.shape = `${as} ${count}`;
      this.known.clear();
    }
    let place = this.known.get(index);
    if (!place) this.known.set(index, (place = placeOf(as, index, count)));
    return place;
  }
}

/** A long list of rows of which only those within reach of the visible part are drawn. */
export function WindowedRows<T>({ rows, keyOf, estimate, as = "ul", columns = 1, className, selected = -1, children }: WindowedRowsProps<T>) {
  const keyAt = useCallback((index: number) => {
    const row = rows[index];
    return row === undefined ? String(index) : keyOf(row);
  }, [rows, keyOf]);
  const { ref, start, end, before, after } = useWindowedList<HTMLElement>({ count: rows.length, estimate, keyOf: keyAt, selected });
  const [places] = useState(() => new RowPlaces());
  const spacer = as === "tbody" ? "tr" : as === "ul" ? "li" : "div";
  const Holder = as;
  return (
    <Holder ref={ref} className={className}>
      <WindowSpacer as={spacer} columns={columns} height={before} />
      {rows.slice(start, end).map((row, at) => children(row, start + at, places.at(as, start + at, rows.length)))}
      <WindowSpacer as={spacer} columns={columns} height={after} />
    </Holder>
  );
}
