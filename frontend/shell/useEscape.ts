import { useEffect } from "react";

/**
 * While enabled and the calling screen is shown, Escape anywhere runs the handler and goes no
 * further: neither the focused element nor the window's shortcut binding sees it. Other such
 * bindings still run, in the order they were bound.
 */
function useEscapeBinding(handler: () => void, enabled = true): void {
  useEffect(() => {
    if (!enabled) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      handler();
    };
    document.addEventListener("keydown", onKeyDown, true);
    return () => document.removeEventListener("keydown", onKeyDown, true);
  }, [handler, enabled]);
}

export { useEscapeBinding as bindEscape };
