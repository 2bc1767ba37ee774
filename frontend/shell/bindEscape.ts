/**
 * Calls `handler` on Escape anywhere in the page while bound, ahead of the page's own handlers:
 * the key press stops at the document, so fields and shortcuts below never see it. Answers the
 * unbinding, for an effect's clean-up: `useEffect(() => bindEscape(close, open), [close, open])`.
 */
export function bindEscape(handler: () => void, enabled = true): () => void {
  if (!enabled) return () => {};
  const onKey = (event: KeyboardEvent) => {
    if (event.key !== "Escape") return;
    event.stopPropagation();
    handler();
  };
  document.addEventListener("keydown", onKey, true);
  return () => document.removeEventListener("keydown", onKey, true);
}
