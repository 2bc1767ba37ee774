/** How far above and below the visible part of the scroller rows are drawn. */
export const DRAW_MARGIN = 400;

/** The attribute each drawn row carries with its index, by which the list finds and measures it. */
export const ROW_INDEX = "data-row-index";

export interface RowShape {
  /** Number of rows in the whole list. */
  count: number;
  /** Height in pixels taken for a row until it has been drawn and measured. */
  estimate: number;
  /** A stable name of the row at an index, so measured heights stay with their rows when the list shifts. */
  keyOf: (index: number) => string;
}

/** Which rows are drawn, and the heights of the space standing for the rows above and below them. */
export interface DrawnRows {
  start: number;
  end: number;
  before: number;
  after: number;
}

const nothing: DrawnRows = { start: 0, end: 0, before: 0, after: 0 };

/** The nearest element around the list (or the list itself) that scrolls, else the page. */
export function scrollerOf(element: HTMLElement): HTMLElement {
  for (let node: HTMLElement | null = element; node; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if (overflow === "auto" || overflow === "scroll") return node;
  }
  return (document.scrollingElement as HTMLElement | null) ?? document.documentElement;
}

const isPage = (scroller: HTMLElement) => scroller === document.scrollingElement;

/** False for a list under a hidden pane or tab; an engine without the check counts it shown. */
const isShown = (list: HTMLElement) => typeof list.checkVisibility !== "function" || list.checkVisibility();

/** The index of the row that covers `y`, clamped to the list (offsets holds count + 1 sums). */
export function rowAt(offsets: Float64Array, y: number): number {
  let low = 0;
  let high = Math.max(0, offsets.length - 2);
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if ((offsets[middle] ?? 0) <= y) low = middle;
    else high = middle - 1;
  }
  return low;
}

/** Where the list and its scroller stood when last read, in window pixels. */
interface Geometry {
  /** The scroller's top in the window (0 for the page). */
  scrollerTop: number;
  /** The scroller's visible height. */
  height: number;
  /** The list's top within the scroller's content, which the scroll does not move. */
  listOffset: number;
  /** The scroller's scroll position. */
  scrollTop: number;
  windowHeight: number;
}

const unread: Geometry = { scrollerTop: 0, height: 0, listOffset: 0, scrollTop: 0, windowHeight: 0 };

/**
 * The drawn part of one long list: it follows the scroller the list sits in, measures the rows as they
 * are drawn and tells its listener when another stretch of rows is to be drawn. Owns the listeners
 * it puts on the page; `detach` removes them.
 *
 * The page's layout is read only where it is up to date anyway: on a scroll and in the resize
 * observer's calls, which come after the browser laid the page out. A draw works from what was read
 * last and leaves the rows it drew to the observer, so no step of the list makes the browser lay the
 * page out ahead of its frame. Without a resize observer, a draw measures its rows at once.
 */
export class RowWindow {
  private shape: RowShape = { count: 0, estimate: 1, keyOf: String };
  private readonly heights = new Map<string, number>();
  private offsets = new Float64Array(1);
  private drawn = nothing;
  private list: HTMLElement | null = null;
  private scroller: HTMLElement | null = null;
  private focusedRow = -1;
  /** The row being scrolled into view, until a draw measures nothing that moves it. */
  private revealing = -1;
  private readonly listeners = new Set<() => void>();
  private resized: ResizeObserver | null = null;
  private geometry = unread;
  private readonly observedRows = new Set<Element>();

  readonly subscribe = (listener: () => void) => {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  };

  readonly snapshot = () => this.drawn;

  /** Called with the element that holds the rows, and with null when it goes. */
  attach(list: HTMLElement | null): void {
    if (list === this.list) return;
    this.detach();
    if (!list) return;
    this.list = list;
    this.scroller = scrollerOf(list);
    // Any scroll around the list may move it: the nearest scroller, or one further out.
    window.addEventListener("scroll", this.scrolled, { capture: true, passive: true });
    list.addEventListener("focusin", this.focusIn);
    list.addEventListener("focusout", this.focusOut);
    this.scroller.addEventListener("keydown", this.ends);
    if (typeof ResizeObserver !== "undefined") {
      // The list's own box too, which tells when a hidden list shows; and each drawn row.
      this.resized = new ResizeObserver(this.settle);
      this.resized.observe(isPage(this.scroller) ? document.documentElement : this.scroller);
      this.resized.observe(list);
    }
    this.read();
    this.follow();
  }

  detach(): void {
    if (!this.list) return;
    window.removeEventListener("scroll", this.scrolled, { capture: true });
    this.list.removeEventListener("focusin", this.focusIn);
    this.list.removeEventListener("focusout", this.focusOut);
    this.scroller?.removeEventListener("keydown", this.ends);
    this.resized?.disconnect();
    this.resized = null;
    this.observedRows.clear();
    this.list = null;
    this.scroller = null;
  }

  /**
   * Called after each draw with the list's current rows: has what was drawn measured (by the resize
   * observer once the page is laid out, else at once) and follows the scroller.
   */
  drew(shape: RowShape): void {
    if (shape.count !== this.shape.count || shape.keyOf !== this.shape.keyOf || shape.estimate !== this.shape.estimate) {
      this.shape = shape;
      this.sum();
    }
    if (this.resized) this.observeRows(this.resized);
    else this.measured(this.measure());
    this.keepFocus();
    this.follow();
  }

  // Each drawn row once; rows no longer drawn are let go.
  private observeRows(observer: ResizeObserver): void {
    const rows = new Set(this.list?.querySelectorAll(`:scope > [${ROW_INDEX}]`) ?? []);
    for (const row of this.observedRows) {
      if (rows.has(row)) continue;
      observer.unobserve(row);
      this.observedRows.delete(row);
    }
    for (const row of rows) {
      if (this.observedRows.has(row)) continue;
      this.observedRows.add(row);
      observer.observe(row);
    }
  }

  // A row being scrolled into view is scrolled again while measuring moves it.
  private measured(moved: boolean): void {
    if (this.revealing >= 0 && (!moved || !this.scrollToShow(this.revealing))) this.revealing = -1;
  }

  /** After the page is laid out, when the scroller, the list or a drawn row changed size. */
  private readonly settle = () => {
    this.read();
    this.measured(this.measure());
    this.keepFocus();
    this.follow();
  };

  private readonly scrolled = () => {
    this.read();
    this.follow();
  };

  /** Reads where the list and its scroller stand; before layout (no height) the window's height stands in. */
  private read(): void {
    const list = this.list;
    const scroller = this.scroller;
    if (!list || !scroller || !isShown(list)) return;
    const page = isPage(scroller);
    const scrollTop = page ? window.scrollY : scroller.scrollTop;
    const scrollerTop = page ? 0 : scroller.getBoundingClientRect().top + scroller.clientTop;
    const windowHeight = window.innerHeight;
    const height = (page ? windowHeight : scroller.clientHeight) || windowHeight;
    // A list that is its own scroller keeps its box in place: its rows start above it by the scroll.
    const listOffset = list === scroller ? 0 : list.getBoundingClientRect().top - (page ? 0 : scrollerTop) + scrollTop;
    this.geometry = { scrollerTop, height, listOffset, scrollTop, windowHeight };
  }

  /** Scrolls the scroller just enough to show the row at `index` whole; again as the rows drawn around it are measured. */
  reveal(index: number): void {
    if (!this.scrollToShow(index)) return;
    this.revealing = index;
    this.follow();
  }

  /** Scrolls to show the row whole by the offsets known now; false when it needed no scroll. */
  private scrollToShow(index: number): boolean {
    if (!this.list || !this.scroller || index < 0 || index >= this.shape.count) return false;
    const band = this.band();
    const top = this.offsets[index] ?? 0;
    const bottom = this.offsets[index + 1] ?? 0;
    const by = top < band.top ? top - band.top : bottom > band.top + band.height ? bottom - band.top - band.height : 0;
    this.scrollBy(by);
    return Math.abs(by) >= 0.5;
  }

  // Scrolls from the position last read, which the scroll event that follows reads again.
  private scrollBy(by: number): void {
    if (by === 0 || !this.scroller) return;
    const scrollTop = Math.max(0, this.geometry.scrollTop + by);
    if (isPage(this.scroller)) window.scrollTo(window.scrollX, scrollTop);
    else this.scroller.scrollTop = scrollTop;
    this.geometry = { ...this.geometry, scrollTop };
  }

  // Rows not yet measured take the estimate; only a list with measured rows looks each row up by its name.
  private sum(): void {
    const { count, estimate, keyOf } = this.shape;
    const sums = new Float64Array(count + 1);
    if (this.heights.size === 0) for (let i = 1; i <= count; i++) sums[i] = i * estimate;
    else for (let i = 0; i < count; i++) sums[i + 1] = (sums[i] ?? 0) + (this.heights.get(keyOf(i)) ?? estimate);
    this.offsets = sums;
  }

  /** Moves the offsets after each row whose height changed by its change; `changes` holds index and change, in index order. */
  private shift(changes: readonly (readonly [number, number])[]): void {
    const first = changes[0];
    if (!first) return;
    const offsets = this.offsets;
    let by = 0;
    let next = 0;
    for (let i = first[0] + 1; i < offsets.length; i++) {
      while (next < changes.length && (changes[next]?.[0] ?? 0) < i) by += changes[next++]?.[1] ?? 0;
      offsets[i] = (offsets[i] ?? 0) + by;
    }
  }

  /** The scroller's visible band in the list's own coordinates, by what was read last. */
  private band(): { top: number; height: number } {
    if (!this.list || !this.scroller) return { top: 0, height: 0 };
    const { scrollerTop, height, listOffset, scrollTop, windowHeight } = this.geometry;
    const listTop = scrollerTop + listOffset - scrollTop;
    // A scroller taller than the window shows no more than the window does.
    const top = Math.max(scrollerTop, 0);
    const bottom = Math.min(scrollerTop + height, windowHeight || scrollerTop + height);
    return { top: top - listTop, height: Math.max(0, bottom - top) };
  }

  private follow(): void {
    // A hidden list has nothing to be measured by: it keeps what it drew (nothing, if it was never shown).
    if (this.list && !isShown(this.list)) return;
    const count = this.shape.count;
    let next = nothing;
    if (this.list && count > 0) {
      const band = this.band();
      const start = rowAt(this.offsets, band.top - DRAW_MARGIN);
      const end = rowAt(this.offsets, band.top + band.height + DRAW_MARGIN) + 1;
      next = { start, end, before: this.offsets[start] ?? 0, after: (this.offsets[count] ?? 0) - (this.offsets[end] ?? 0) };
    }
    const was = this.drawn;
    if (next.start === was.start && next.end === was.end && next.before === was.before && next.after === was.after) return;
    this.drawn = next;
    for (const listener of this.listeners) listener();
  }

  // A row's height is the distance to the next drawn row, so margins and gaps count. The last drawn row
  // waits for a row under it, unless it ends the list: measured by its box alone it would lose the gap,
  // and flip between the two heights as the window grows and shrinks by it.
  // A change above the visible part moves the scroll by as much, so the rows on screen stay put.
  private measure(): boolean {
    const list = this.list;
    if (!list) return false;
    const rows = list.querySelectorAll<HTMLElement>(`:scope > [${ROW_INDEX}]`);
    if (rows.length === 0) return false;
    const bandTop = this.band().top;
    const changes: [number, number][] = [];
    let shiftAbove = 0;
    rows.forEach((row, at) => {
      const index = Number(row.getAttribute(ROW_INDEX));
      if (!(index < this.shape.count)) return;
      const box = row.getBoundingClientRect();
      const next = rows[at + 1];
      if (!next && index !== this.shape.count - 1) return;
      const height = next ? next.getBoundingClientRect().top - box.top : box.height;
      if (height <= 0) return;
      const key = this.shape.keyOf(index);
      const known = this.heights.get(key) ?? this.shape.estimate;
      if (Math.abs(known - height) < 0.5) return;
      this.heights.set(key, height);
      changes.push([index, height - known]);
      if ((this.offsets[index + 1] ?? 0) <= bandTop) shiftAbove += height - known;
    });
    if (changes.length === 0) return false;
    this.shift(changes.sort((a, b) => a[0] - b[0]));
    this.scrollBy(shiftAbove);
    return true;
  }

  // Home and End go to the first and the last row as measured once drawn, not to the ends the estimate gives.
  private readonly ends = (event: KeyboardEvent) => {
    if ((event.key !== "Home" && event.key !== "End") || event.defaultPrevented || event.altKey || event.metaKey || event.shiftKey) return;
    const target = event.target instanceof HTMLElement ? event.target : null;
    if (target?.closest("input, textarea, select, [contenteditable]")) return;
    event.preventDefault();
    this.reveal(event.key === "Home" ? 0 : this.shape.count - 1);
  };

  private readonly focusIn = (event: FocusEvent) => {
    const row = event.target instanceof Element ? event.target.closest(`[${ROW_INDEX}]`) : null;
    this.focusedRow = row && this.list?.contains(row) ? Number(row.getAttribute(ROW_INDEX)) : -1;
  };

  private readonly focusOut = (event: FocusEvent) => {
    const to = event.relatedTarget instanceof Node ? event.relatedTarget : null;
    const stillDrawn = this.focusedRow >= this.drawn.start && this.focusedRow < this.drawn.end;
    if (to ? !this.list?.contains(to) : stillDrawn) this.focusedRow = -1;
  };

  // A focused row scrolled out of the window leaves the page; the scroller takes the focus in its place,
  // so the keys that scroll and move on keep working.
  private keepFocus(): void {
    const scroller = this.scroller;
    if (!scroller || isPage(scroller) || this.focusedRow < 0) return;
    if (this.focusedRow >= this.drawn.start && this.focusedRow < this.drawn.end) return;
    const now = document.activeElement;
    if (now && now !== document.body && now.isConnected) return;
    this.focusedRow = -1;
    if (!scroller.hasAttribute("tabindex")) scroller.tabIndex = -1;
    scroller.focus({ preventScroll: true });
  }
}
