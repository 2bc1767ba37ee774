/**
 * Calls the handler when Escape is pressed anywhere in the page while `on`, ahead of the page's own
 * handlers, which never see that key press. Gives the function that unbinds it; meant as the
 * body of an effect of the component that is shown.
 */
export function bindEscape(handler: () => void, on = true): () => void {
  if (!on) return () => {};
  const onKey = (event: KeyboardEvent) => {
    if (event.key !== "Escape") return;
    event.stopPropagation();
    handler();
  };
  window.addEventListener("keydown", onKey, true);
  return () => window.removeEventListener("keydown", onKey, true);
}
