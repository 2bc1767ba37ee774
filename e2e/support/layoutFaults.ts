import type { Page } from "playwright-core";

// What a screen drawn with long texts must not do, found in the page itself: text running out of
// its box, a control cut off or out of its dialog, a control under another where a click would
// land on the other, a one-line element that wraps, a text cut short with no title to read it, and
// a right-to-left text cut at its start.

/** Elements that read on one line wherever they are. */
export const oneLineElements = [
  ".money-tab",
  ".business-tab",
  ".chip",
  ".status-chip",
  ".set-badge",
  ".kbd-hint",
  ".bulk-count",
  ".bulk-bar button",
  ".suggestion-actions button",
  ".payments-ref",
  ".payments-row-amount",
  ".payments-due",
  ".appbar button",
  ".modal-actions button",
  ".notice > button",
].join(", ");

/** Runs in the page: the faults of what is shown inside `within`, each as a sentence. */
function findFaults({ within, single }: { within: string; single: string }): string[] {
  const root = document.querySelector(within);
  if (!root) return [`nothing matches ${within}`];
  const faults = new Set<string>();
  const text = (el: Element) => (el.textContent ?? "").replace(/\s+/g, " ").trim().slice(0, 60);
  const named = (el: Element) => `${el.tagName.toLowerCase()}${el.classList.length ? "." + [...el.classList].join(".") : ""} "${text(el)}"`;
  const shown = (el: Element) => {
    const box = el.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(el).visibility !== "hidden";
  };
  const clips = (el: Element) => {
    const style = getComputedStyle(el);
    return style.overflowX !== "visible" || style.overflowY !== "visible";
  };
  /** The part of the window where what `el` holds can be seen: the window cut by `el` and every box around it that clips. */
  const visibleArea = (el: Element) => {
    let area = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    for (let up: Element | null = el; up; up = up.parentElement) {
      if (clips(up)) {
        const box = up.getBoundingClientRect();
        area = { left: Math.max(area.left, box.left), top: Math.max(area.top, box.top), right: Math.min(area.right, box.right), bottom: Math.min(area.bottom, box.bottom) };
      }
      // What is fixed to the window is not clipped by the boxes around it.
      if (getComputedStyle(up).position === "fixed") break;
    }
    return area;
  };
  // The step buttons of a sideways row lie over its cut edges by design; what they cover is
  // reached by stepping, but for the row's chosen item, which the row scrolls into view.
  const step = ".side-scroll-step";
  const controls = [...root.querySelectorAll<HTMLElement>("button, input:not([type=hidden]), select, textarea, a[href], [role=tab]")].filter((el) => shown(el) && !el.matches(step));

  // Text that runs out of the box that holds it, or out of the window.
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const owner = node.parentElement;
    if (!owner || node.textContent?.trim() === "" || !shown(owner)) continue;
    let holder: Element = owner;
    while (holder.parentElement && getComputedStyle(holder).display.startsWith("inline") && holder !== root) holder = holder.parentElement;
    const box = holder.getBoundingClientRect();
    // A control's text stays inside the control, however its parts are laid out.
    const control = owner.closest("button, a[href], [role=tab]")?.getBoundingClientRect();
    const area = visibleArea(owner);
    const range = document.createRange();
    range.selectNodeContents(node);
    for (const rect of range.getClientRects()) {
      if (rect.width === 0 || rect.right <= area.left || rect.left >= area.right || rect.bottom <= area.top || rect.top >= area.bottom) continue;
      // Only what can be seen counts: a text cut by a box that clips it is cut, not run out.
      const left = Math.max(rect.left, area.left);
      const right = Math.min(rect.right, area.right);
      if (right > box.right + 2 || left < box.left - 2) faults.add(`text runs out of its box: ${named(holder)}`);
      if (control && (right > control.right + 2 || left < control.left - 2)) faults.add(`text runs out of its control: ${named(holder)}`);
      if ((rect.right > innerWidth + 1 && area.right >= innerWidth) || (rect.left < -1 && area.left <= 0)) faults.add(`text runs out of the window: ${named(holder)}`);
    }
  }

  // A text cut with an ellipsis says itself whole in a title, and is cut at its own end: one whose
  // first strong letter is right-to-left runs in that direction, or the cut takes its start.
  const firstStrong = /[\p{L}]/u;
  const rightToLeft = /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufefc]/u;
  for (const el of root.querySelectorAll<HTMLElement>("*")) {
    if (!shown(el) || el.scrollWidth <= el.clientWidth + 1) continue;
    const style = getComputedStyle(el);
    if (style.textOverflow !== "ellipsis" || style.overflowX === "visible") continue;
    if (!el.closest("[title]") && !el.closest("[aria-label]")) faults.add(`cut with no title: ${named(el)}`);
    const first = firstStrong.exec(el.textContent ?? "")?.[0] ?? "";
    if (rightToLeft.test(first) && style.direction !== "rtl") faults.add(`a right-to-left text cut at its start: ${named(el)}`);
  }

  // Controls cut off by the window or a box that does not scroll, out of their dialog, or under
  // another control. One that a scrolling box holds partly out of view is reached by scrolling.
  const scrolls = (el: Element) => /auto|scroll/.test(getComputedStyle(el).overflowX + getComputedStyle(el).overflowY);
  for (const control of controls) {
    const box = control.getBoundingClientRect();
    const area = control.parentElement ? visibleArea(control.parentElement) : visibleArea(control);
    const seen = Math.min(box.right, area.right) - Math.max(box.left, area.left) > 3 && Math.min(box.bottom, area.bottom) - Math.max(box.top, area.top) > 3;
    if (!seen) continue;
    let scrolledOut = false;
    for (let up = control.parentElement; up && !scrolledOut; up = up.parentElement) {
      if (!scrolls(up)) continue;
      const held = up.getBoundingClientRect();
      scrolledOut = box.right > held.right + 1 || box.left < held.left - 1 || box.bottom > held.bottom + 1 || box.top < held.top - 1;
    }
    const cut = Math.max(box.right - area.right, area.left - box.left, box.bottom - area.bottom, area.top - box.top);
    if (!scrolledOut && cut > 2) faults.add(`cut off by ${Math.round(cut)}px: ${named(control)}`);
    const dialog = control.closest(".modal, .drawer, [role=dialog]");
    if (dialog && !scrolledOut) {
      const frame = dialog.getBoundingClientRect();
      if (box.right > frame.right + 1 || box.left < frame.left - 1 || box.bottom > frame.bottom + 1 || box.top < frame.top - 1) faults.add(`out of its dialog: ${named(control)}`);
    }
    const x = Math.min(Math.max((box.left + box.right) / 2, area.left + 1), area.right - 1);
    const y = Math.min(Math.max((box.top + box.bottom) / 2, area.top + 1), area.bottom - 1);
    const hit = document.elementFromPoint(x, y);
    if (hit && !control.contains(hit) && !hit.contains(control) && !(hit instanceof HTMLLabelElement && hit.control === control)) {
      const over = hit.closest("button, input, select, textarea, a[href], [role=tab]") ?? hit;
      const stepped = over.matches(step) && !control.classList.contains("is-active");
      if (root.contains(over) && !stepped) faults.add(`a click lands elsewhere: ${named(control)} under ${named(over)}`);
    }
  }

  // Two runs of text of which one lies wholly below the other are on two lines.
  for (const el of [...root.querySelectorAll(single)].filter(shown)) {
    const runs: DOMRect[] = [];
    const lines = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let node = lines.nextNode(); node; node = lines.nextNode()) {
      const range = document.createRange();
      range.selectNodeContents(node);
      runs.push(...[...range.getClientRects()].filter((rect) => rect.width > 0));
    }
    if (runs.some((a) => runs.some((b) => b.top >= a.bottom - 1))) faults.add(`wraps: ${named(el)}`);
  }
  return [...faults];
}

/** The faults of what is shown inside `scope` (the whole page by default), each as a sentence. */
export function layoutFaults(page: Page, scope = "body"): Promise<string[]> {
  return page.evaluate(findFaults, { within: scope, single: oneLineElements });
}

/** The same look as a WebDriver script, for the desktop window: it returns the faults. */
export function layoutFaultsScript(scope = "body"): string {
  return `return (${findFaults.toString()})(${JSON.stringify({ within: scope, single: oneLineElements })});`;
}
