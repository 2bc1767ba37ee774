import { useEffect, useRef, type RefObject } from "react";
import { useMailStore } from "../../core/stores/index.js";

/** How far beyond the list's visible part the end of the list starts the next page. */
export const PAGE_AHEAD = "600px";

/**
 * Loads the next page when the sentinel comes within reach of the scrolled list, one load at a time
 * and one page each time it comes: after a page, the sentinel must leave reach before it loads
 * again, so a view held at the end (a scroll thumb dragged to the bottom) does not page on by
 * itself. Watches again whenever the cursor or the number of rows changes; stops at the last page.
 */
export function useEndlessPaging(
  list: RefObject<HTMLElement | null>,
  sentinel: RefObject<HTMLElement | null>,
  nextBefore: string | null,
  rows: number,
): void {
  const loading = useRef(false);
  const loadedThisApproach = useRef(false);
  useEffect(() => {
    const target = sentinel.current;
    if (nextBefore === null || !target) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (!entries.some((entry) => entry.isIntersecting)) {
          loadedThisApproach.current = false;
          return;
        }
        if (loading.current || loadedThisApproach.current) return;
        loading.current = true;
        loadedThisApproach.current = true;
        void useMailStore
          .getState()
          .loadMore()
          .finally(() => {
            loading.current = false;
          });
      },
      { root: list.current, rootMargin: PAGE_AHEAD },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [list, sentinel, nextBefore, rows]);
}
