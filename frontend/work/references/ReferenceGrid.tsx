import { useLayoutEffect, useMemo, useState, type ReactNode } from "react";
import type { Reference } from "../../core/contract/index.js";
import { WindowedRows } from "../../shell/windowedList/index.js";

/** Height of a line of cards with the gap below it, taken until it is drawn. */
const CARD_LINE = 190;

type Line = { key: string; cards: (Reference | null)[] };

/** Cuts the cards, and the new card (null) after them, into lines as wide as the grid has columns. */
export function gridLines(references: readonly Reference[], columns: number): Line[] {
  const cards: (Reference | null)[] = [...references, null];
  const lines: Line[] = [];
  for (let at = 0; at < cards.length; at += columns) {
    const line = cards.slice(at, at + columns);
    lines.push({ key: line[0]?.id ?? "new", cards: line });
  }
  return lines;
}

const lineKey = (line: Line) => line.key;

/** The number of columns the drawn lines' template lays out at the present width, or null while none is laid out. */
function columnsIn(holder: Element): number | null {
  const grid = holder.querySelector(".reference-grid");
  const tracks = grid?.isConnected ? getComputedStyle(grid).gridTemplateColumns.split(" ").filter((track) => track.trim() !== "" && track !== "none") : [];
  return tracks.length > 0 ? tracks.length : null;
}

/**
 * The references as cards, followed by the card that makes a new one. Each line of cards is a grid of
 * its own with the same template, so only the lines within reach of the view are drawn; the number
 * of cards to a line follows the template's columns at the present width.
 */
export function ReferenceGrid({ references, card, newCard }: { references: readonly Reference[]; card: (reference: Reference) => ReactNode; newCard: ReactNode }) {
  const [holder, setHolder] = useState<HTMLDivElement | null>(null);
  const [columns, setColumns] = useState(1);
  useLayoutEffect(() => {
    if (!holder) return;
    const follow = () => setColumns((current) => columnsIn(holder) ?? current);
    follow();
    if (typeof ResizeObserver === "undefined") return;
    const resized = new ResizeObserver(follow);
    resized.observe(holder);
    return () => resized.disconnect();
  }, [holder]);
  const lines = useMemo(() => gridLines(references, columns), [references, columns]);
  return (
    <div ref={setHolder}>
      <WindowedRows as="div" className="reference-grid-lines" rows={lines} keyOf={lineKey} estimate={CARD_LINE}>
        {(line, _index, place) => (
          <div key={line.key} className="reference-grid" {...place}>
            {line.cards.map((reference) => (reference ? card(reference) : newCard))}
          </div>
        )}
      </WindowedRows>
    </div>
  );
}
