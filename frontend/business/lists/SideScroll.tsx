import { useCallback, useEffect, useState, type ReactNode } from "react";
import { Icon } from "../../styles/icons/Icon.js";

interface Edges {
  before: boolean;
  after: boolean;
}

const none: Edges = { before: false, after: false };

/** Whether `scroller` holds more than it shows before its left edge and after its right edge. */
function edgesOf(scroller: HTMLElement): Edges {
  const before = scroller.scrollLeft > 1;
  const after = scroller.scrollLeft + scroller.clientWidth < scroller.scrollWidth - 1;
  return { before, after };
}

/**
 * A row wider than its place, scrolled sideways: a step button at each cut edge says there is
 * more and moves on by most of a width. The way on shows even where scroll bars are hidden until
 * hovered, and no scroll bar lies over what is in the row.
 */
export function SideScroll({ className, label, children }: { className: string; label: string; children: ReactNode }) {
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const [edges, setEdges] = useState<Edges>(none);
  const measure = useCallback(() => {
    if (!scroller) return;
    const next = edgesOf(scroller);
    setEdges((held) => (held.before === next.before && held.after === next.after ? held : next));
  }, [scroller]);
  // A new size (the window's, or the zoom's) keeps the chosen item in view.
  const resized = useCallback(() => {
    scroller?.querySelector(".is-active")?.scrollIntoView({ block: "nearest", inline: "nearest" });
    measure();
  }, [scroller, measure]);

  // Measured when the row scrolls, when its place changes size (which also answers at once) and
  // when what it holds changes (a tab shown, a count grown).
  useEffect(() => {
    if (!scroller) return undefined;
    scroller.addEventListener("scroll", measure, { passive: true });
    const sized = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(resized);
    sized?.observe(scroller);
    const changed = new MutationObserver(measure);
    changed.observe(scroller, { childList: true, subtree: true, characterData: true });
    return () => {
      scroller.removeEventListener("scroll", measure);
      sized?.disconnect();
      changed.disconnect();
    };
  }, [scroller, measure, resized]);

  const step = (direction: -1 | 1) => scroller?.scrollBy({ left: direction * scroller.clientWidth * 0.8, behavior: "smooth" });
  return (
    <div className={`side-scroll${edges.before ? " has-before" : ""}${edges.after ? " has-after" : ""}`}>
      <div ref={setScroller} className={className}>
        {children}
      </div>
      {edges.before && (
        <button type="button" className="side-scroll-step is-before" tabIndex={-1} aria-label={`Scroll ${label} back`} onClick={() => step(-1)}>
          <Icon name="chevronLeft" size={15} />
        </button>
      )}
      {edges.after && (
        <button type="button" className="side-scroll-step is-after" tabIndex={-1} aria-label={`Scroll ${label} on`} onClick={() => step(1)}>
          <Icon name="chevronRight" size={15} />
        </button>
      )}
    </div>
  );
}
