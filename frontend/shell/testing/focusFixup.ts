import { afterEach, beforeEach } from "vitest";

/**
 * What a browser does and jsdom does not: a focused control that is disabled loses the focus to
 * the page's body. Tests of where the focus goes after a write (which disables its button while it
 * runs) install it around each case.
 */
export function blurOnDisable(): void {
  let watcher: MutationObserver | null = null;
  beforeEach(() => {
    watcher = new MutationObserver((changes) => {
      for (const change of changes) {
        const target = change.target;
        if (!(target instanceof HTMLElement) || target !== document.activeElement || !target.matches(":disabled")) continue;
        // jsdom blurs only what could take the focus: the control is enabled for the moment it takes.
        target.removeAttribute("disabled");
        target.blur();
        target.setAttribute("disabled", "");
      }
    });
    watcher.observe(document.body, { attributes: true, attributeFilter: ["disabled"], subtree: true });
  });
  afterEach(() => watcher?.disconnect());
}
