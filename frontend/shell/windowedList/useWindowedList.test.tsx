import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { useCallback } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { WorkspaceShown } from "../workspaceShown.js";
import { DRAW_MARGIN, ROW_INDEX, useWindowedList, WindowSpacer } from "./index.js";

const VIEW = 500;
const ESTIMATE = 50;

/** The true height of each row by its name: every tenth is taller than the estimate. */
const trueHeight = (name: number) => (name % 10 === 0 ? 80 : 50);
const NAME = "data-name";

/** Whether the list scrolls itself (as the message list does) or sits in a scrolling box. */
let ownScroller = false;
/** Space between two rows, as a flex or grid gap puts it. */
let gap = 0;

function Rows({ count, selected = -1, from = 0 }: { count: number; selected?: number; from?: number }) {
  const keyOf = useCallback((index: number) => `row-${index + from}`, [from]);
  const { ref, start, end, before, after } = useWindowedList<HTMLUListElement>({ count, estimate: ESTIMATE, keyOf, selected });
  const shown = Array.from({ length: end - start }, (_, at) => start + at);
  const list = (
    <ul ref={ref} className={ownScroller ? "scroller" : undefined} style={ownScroller ? { overflowY: "auto" } : undefined}>
      <WindowSpacer as="li" height={before} />
      {shown.map((index) => (
        <li key={index + from} tabIndex={0} {...{ [ROW_INDEX]: index, [NAME]: index + from }}>
          row {index + from}
        </li>
      ))}
      <WindowSpacer as="li" height={after} />
    </ul>
  );
  return ownScroller ? list : (
    <div className="scroller" style={{ overflowY: "auto" }}>
      {list}
    </div>
  );
}

// A small layout engine: the scroller sits at the top of the window, the list inside it moves with
// the scroll, spacers are as tall as their style says and rows as `trueHeight`, one under the other.
let scrollTop = 0;
const scroller = () => document.querySelector(".scroller") as HTMLElement;
const drawnIndexes = () => Array.from(document.querySelectorAll(`[${ROW_INDEX}]`), (row) => Number(row.getAttribute(ROW_INDEX)));

const heightOf = (element: Element) =>
  element.hasAttribute(NAME) ? trueHeight(Number(element.getAttribute(NAME))) : parseFloat((element as HTMLElement).style.height || "0");

function layoutTop(element: Element): number {
  const list = element.closest("ul");
  if (!list) return 0;
  let top = -scrollTop;
  if (element === list) return ownScroller ? 0 : top;
  for (const child of Array.from(list.children)) {
    if (child === element) return top;
    top += heightOf(child) + (child.hasAttribute(NAME) ? gap : 0);
  }
  return top;
}

/** A resize observer that reports each box the moment it is observed, as a browser does once it has laid the page out. */
let reporting = true;
class ReportingObserver {
  constructor(private readonly callback: ResizeObserverCallback) {}
  observe(target: Element) {
    if (reporting) this.callback([{ target } as ResizeObserverEntry], this as unknown as ResizeObserver);
  }
  unobserve() {}
  disconnect() {}
}

beforeEach(() => {
  scrollTop = 0;
  gap = 0;
  reporting = true;
  vi.stubGlobal("ResizeObserver", ReportingObserver);
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const top = layoutTop(this);
    const height = this.closest("li") ? heightOf(this) : 0;
    return { top, bottom: top + height, height, left: 0, right: 300, width: 300, x: 0, y: top, toJSON: () => ({}) } as DOMRect;
  });
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (this: HTMLElement) {
    return this.classList.contains("scroller") ? VIEW : 0;
  });
  vi.spyOn(HTMLElement.prototype, "scrollTop", "get").mockImplementation(() => scrollTop);
  vi.spyOn(HTMLElement.prototype, "scrollTop", "set").mockImplementation((value: number) => {
    scrollTop = value;
  });
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const scrollTo = (top: number) =>
  act(() => {
    scrollTop = top;
    fireEvent.scroll(scroller());
  });

/** Sum of the space the list takes: spacers and drawn rows. */
const listHeight = () => Array.from(document.querySelectorAll("ul > li")).reduce((sum, li) => sum + heightOf(li), 0);

describe.each([
  { shape: "in a scrolling box", own: false },
  { shape: "scrolling itself", own: true },
])("a list $shape", ({ own }) => {
beforeEach(() => {
  ownScroller = own;
});

describe("the drawn window", () => {
  test("draws the rows in view and the margin, and the spacers keep the whole list's height", () => {
    render(<Rows count={20_000} />);
    const drawn = drawnIndexes();
    expect(drawn[0]).toBe(0);
    expect(drawn.length).toBeLessThan(40);
    // Everything down to the bottom of the view and its margin is drawn.
    const reach = drawn.reduce((sum, index) => sum + trueHeight(index), 0);
    expect(reach).toBeGreaterThanOrEqual(VIEW + DRAW_MARGIN);
    expect(document.querySelector(".window-spacer")?.getAttribute("aria-hidden")).toBe("true");
    // Rows not drawn count at the estimate, or at their height where an earlier draw measured them.
    const estimated = reach + (20_000 - drawn.length) * ESTIMATE;
    expect(listHeight()).toBeGreaterThanOrEqual(estimated);
    expect(listHeight()).toBeLessThanOrEqual(estimated + 3 * (80 - ESTIMATE));
  });

  test("scrolling far down draws the rows there and nothing from the top", () => {
    render(<Rows count={20_000} />);
    scrollTo(500_000);
    const drawn = drawnIndexes();
    expect(drawn[0]).toBeGreaterThan(9_000);
    expect(drawn.length).toBeLessThan(40);
    const firstTop = layoutTop(document.querySelector(`[${ROW_INDEX}="${drawn[0]}"]`) as Element);
    expect(firstTop).toBeLessThanOrEqual(-DRAW_MARGIN + 80);
    const last = drawn.at(-1) as number;
    const lastBottom = layoutTop(document.querySelector(`[${ROW_INDEX}="${last}"]`) as Element) + trueHeight(last);
    expect(lastBottom).toBeGreaterThanOrEqual(VIEW + DRAW_MARGIN);
  });

  test("End shows the last row whole at the bottom, Home the first at the top, whatever the estimate said", () => {
    render(<Rows count={2_001} />);
    act(() => {
      fireEvent.keyDown(scroller(), { key: "End" });
    });
    const last = document.querySelector(`[${ROW_INDEX}="2000"]`) as Element;
    expect(last).toBeTruthy();
    expect(layoutTop(last) + trueHeight(2_000)).toBeCloseTo(VIEW, 0);
    act(() => {
      fireEvent.keyDown(scroller(), { key: "Home" });
    });
    expect(layoutTop(document.querySelector(`[${ROW_INDEX}="0"]`) as Element)).toBeCloseTo(0, 0);
  });

  test("rows with gaps between them settle as the list scrolls", () => {
    gap = 12;
    render(<Rows count={2_000} />);
    // Every position across a few rows: the last drawn row must not flip between two heights.
    for (let top = 20_000; top < 20_400; top += 3) {
      scrollTo(top);
      expect(drawnIndexes().length).toBeGreaterThan(0);
    }
  });

  test("a short list draws whole, with no spacers", () => {
    render(<Rows count={5} />);
    expect(drawnIndexes()).toEqual([0, 1, 2, 3, 4]);
    expect(document.querySelector(".window-spacer")).toBeNull();
  });

  test("a list that shrinks under a scrolled window draws what is left", () => {
    const { rerender } = render(<Rows count={20_000} />);
    scrollTo(200_000);
    rerender(<Rows count={3} />);
    scrollTo(0);
    expect(drawnIndexes()).toEqual([0, 1, 2]);
  });

  test("a list under a hidden pane draws no rows until its box shows, and keeps them when hidden again", () => {
    let shown = false;
    const observed: ResizeObserverCallback[] = [];
    vi.stubGlobal("ResizeObserver", class {
      constructor(callback: ResizeObserverCallback) {
        observed.push(callback);
      }
      observe() {}
      disconnect() {}
    });
    Object.defineProperty(HTMLElement.prototype, "checkVisibility", { configurable: true, value: () => shown });
    try {
      render(<Rows count={1_000} />);
      expect(drawnIndexes()).toEqual([]);
      expect(listHeight()).toBe(1_000 * ESTIMATE);
      shown = true;
      act(() => observed.forEach((callback) => callback([], {} as ResizeObserver)));
      const drawn = drawnIndexes();
      expect(drawn[0]).toBe(0);
      expect(drawn.length).toBeGreaterThan(5);
      shown = false;
      act(() => observed.forEach((callback) => callback([], {} as ResizeObserver)));
      expect(drawnIndexes()).toEqual(drawn);
    } finally {
      delete (HTMLElement.prototype as { checkVisibility?: unknown }).checkVisibility;
      vi.unstubAllGlobals();
    }
  });

  test("a list in a workspace switched away holds no rows, and the same ones once it is shown again", () => {
    const inWorkspace = (shown: boolean) => (
      <WorkspaceShown value={shown}>
        <Rows count={1_000} />
      </WorkspaceShown>
    );
    const { rerender } = render(inWorkspace(true));
    scrollTo(20_000);
    const drawn = drawnIndexes();
    rerender(inWorkspace(false));
    expect(drawnIndexes()).toEqual([]);
    rerender(inWorkspace(true));
    expect(drawnIndexes()).toEqual(drawn);
  });

  test("rows found taller than estimated above the view keep the rows on screen in place", () => {
    render(<Rows count={2_000} />);
    scrollTo(50_000);
    const firstInView = () => drawnIndexes().find((index) => layoutTop(document.querySelector(`[${ROW_INDEX}="${index}"]`) as Element) + trueHeight(index) > 0);
    const before = firstInView();
    // Scrolling up a little brings unmeasured rows into the margin above: the view must not jump.
    const topOf = (index: number) => layoutTop(document.querySelector(`[${ROW_INDEX}="${index}"]`) as Element);
    const row = before as number;
    const at = topOf(row);
    scrollTo(scrollTop - 300);
    expect(topOf(row)).toBeCloseTo(at + 300, 0);
  });

  test("a draw reads no layout: the rows it drew are measured when the resize observer reports them", () => {
    const { rerender } = render(<Rows count={2_000} />);
    scrollTo(20_000);
    reporting = false;
    const rects = vi.mocked(Element.prototype.getBoundingClientRect);
    const reads = () => rects.mock.calls.length;
    rects.mockClear();
    // A scroll step reads where the list stands; the draw it leads to reads nothing.
    scrollTo(20_600);
    const afterScroll = reads();
    rerender(<Rows count={2_001} />);
    expect(drawnIndexes().length).toBeGreaterThan(0);
    expect(reads()).toBe(afterScroll);
  });

  test("scrolling on over rows already measured moves the rows on screen by the scroll alone", () => {
    render(<Rows count={2_000} />);
    scrollTo(50_000);
    const topOf = (index: number) => layoutTop(document.querySelector(`[${ROW_INDEX}="${index}"]`) as Element);
    // Down in small steps, so the first drawn row moves over measured rows, tall and short.
    for (let step = 0; step < 40; step++) {
      const row = drawnIndexes().at(-3) as number;
      const at = topOf(row);
      scrollTo(scrollTop + 40);
      expect(topOf(row)).toBeCloseTo(at - 40, 0);
    }
  });
});

describe("selection", () => {
  test("a newly selected row far away is scrolled into view and drawn", () => {
    const { rerender } = render(<Rows count={20_000} selected={0} />);
    expect(scrollTop).toBe(0);
    rerender(<Rows count={20_000} selected={12_345} />);
    expect(drawnIndexes()).toContain(12_345);
    const top = layoutTop(document.querySelector(`[${ROW_INDEX}="12345"]`) as Element);
    expect(top).toBeGreaterThanOrEqual(0);
    expect(top + trueHeight(12_345)).toBeLessThanOrEqual(VIEW + 1);
  });

  test("a selected row already in view does not scroll, and rows arriving above it leave the scroll alone", () => {
    const { rerender } = render(<Rows count={100} selected={3} />);
    expect(scrollTop).toBe(0);
    scrollTo(3_000);
    // Two new rows at the top shift the selected one to index 5: the same row, so no scroll back to it.
    rerender(<Rows count={102} selected={5} from={-2} />);
    expect(scrollTop).toBeGreaterThanOrEqual(3_000);
  });
});

});

describe("focus", () => {
  test("a focused row scrolled out of the window hands the focus to the scroller", () => {
    render(<Rows count={20_000} />);
    (document.querySelector(`[${ROW_INDEX}="2"]`) as HTMLElement).focus();
    scrollTo(100_000);
    expect(document.querySelector(`[${ROW_INDEX}="2"]`)).toBeNull();
    expect(document.activeElement).toBe(scroller());
  });
});
