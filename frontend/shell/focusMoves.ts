import { useCallback, useEffect, useLayoutEffect, useRef, type RefCallback, type RefObject } from "react";

// Where the keyboard focus goes after an action takes away, disables or replaces the control
// that had it: the page the action opened, or the control that stays.

/** The focus is nowhere: on the page's body, as after its element was removed or disabled. */
export const focusLost = (): boolean => document.activeElement === null || document.activeElement === document.body;

const isStop = (element: HTMLElement) => element.tabIndex >= 0 && !element.matches(":disabled") && !element.closest("[hidden], [inert]");

/** The region itself when it is an enabled tab stop, else its first enabled tab stop. */
export function firstStop(region: HTMLElement | null): HTMLElement | null {
  if (!region) return null;
  if (isStop(region)) return region;
  return [...region.querySelectorAll<HTMLElement>("button, input, select, textarea, a[href], [tabindex]")].find(isStop) ?? null;
}

/** Moves a lost focus to `target`; a focus the user has put somewhere stays there. */
function regainFocus(target: HTMLElement | null): void {
  if (target?.isConnected && focusLost()) target.focus();
}

/** A heading takes the focus without becoming a Tab stop. */
export function focusHeading(heading: HTMLElement): void {
  if (!heading.hasAttribute("tabindex")) heading.tabIndex = -1;
  heading.focus({ preventScroll: true });
}

/** The ref of the heading of a page that opens in place of what the user acted on: it takes the focus as the page appears. */
export function useHeadingFocus(): RefCallback<HTMLElement> {
  return useCallback((heading: HTMLElement | null) => {
    if (heading) focusHeading(heading);
  }, []);
}

/**
 * Keeps the focus in `region` across its own changes: when the focus was last inside it and its
 * control was disabled by a running write or replaced by the answer, the focus comes back to
 * `pick(region)` (its first enabled stop) once the region is drawn again. A focus or a pointer
 * press elsewhere lets it go.
 */
export function useFocusStays(region: RefObject<HTMLElement | null>, pick: (region: HTMLElement) => HTMLElement | null = firstStop): void {
  const held = useRef(false);
  useEffect(() => {
    // A focus that came in as the region was drawn (an autofocus, a key pressed at once) counts too.
    held.current = region.current?.contains(document.activeElement) === true;
    const follow = (event: Event) => {
      held.current = event.target instanceof Node && region.current?.contains(event.target) === true;
    };
    document.addEventListener("focusin", follow);
    document.addEventListener("pointerdown", follow);
    return () => {
      document.removeEventListener("focusin", follow);
      document.removeEventListener("pointerdown", follow);
    };
  }, [region]);
  // Every drawing: the one that enables the control again and the one that replaces it alike.
  useLayoutEffect(() => {
    if (held.current && region.current) regainFocus(pick(region.current));
  });
}
