import { useLayoutEffect, useState } from "react";
import { cardColumns, DETAIL_DIVIDER_PX } from "./libraryRules.js";

/**
 * The number of columns for the category cards `cards`: as many as fit the library with the detail
 * pane beside it, whether or not the pane is open. A click on a row opens the pane; were the cards
 * to reflow onto another line then, every row would move down under the pointer and the second
 * press of a double click would open a different document. Null until the cards are measured
 * (the sheet then fits as many as the width holds).
 *
 * The sheet gives the cards' least width (`--doc-card-least`), their gap, and whether the pane
 * opens beside the library at the frame's present width (`--doc-detail-beside`, 1) or below it.
 */
export function useCardColumns(cards: HTMLElement | null, paneOpen: boolean, paneWidth: number): number | null {
  const [columns, setColumns] = useState<number | null>(null);
  useLayoutEffect(() => {
    if (!cards) return;
    const measure = () => {
      const style = getComputedStyle(cards);
      const least = Number.parseFloat(style.getPropertyValue("--doc-card-least"));
      const width = cards.clientWidth;
      if (!(least > 0) || width === 0) return;
      const beside = style.getPropertyValue("--doc-detail-beside").trim() === "1";
      const taken = beside && !paneOpen ? paneWidth + DETAIL_DIVIDER_PX : 0;
      setColumns(cardColumns(width, taken, least, Number.parseFloat(style.columnGap) || 0));
    };
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const resized = new ResizeObserver(measure);
    resized.observe(cards);
    return () => resized.disconnect();
  }, [cards, paneOpen, paneWidth]);
  return columns;
}
