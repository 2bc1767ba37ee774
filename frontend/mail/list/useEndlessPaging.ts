import { useEffect, useRef, type RefObject } from "react";
import { useMailStore } from "../../core/stores/index.js";

/** How far beyond the list's visible part the end of the list starts the next page. */
export const PAGE_AHEAD = "600px";

/**
 * Loads the next page when the sentinel comes within reach of the scrolled list, one load at a time.
 * Watches again whenever the cursor or the number of rows changes; stops at the last page.
 */
export function useEndlessPaging(
  list: RefObject<HTMLElement | null>,
  sentinel: RefObject<HTMLElement | null>,
  nextBefore: string | null,
  rows: number,
): void {
  const loading = useRef(false);
  useEffect(() => {
    const target = sentinel.current;
    if (nextBefore === null || !target) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (loading.current || !entries.some((entry) => entry.isIntersecting)) return;
        loading.current = true;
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
