import { useState } from "react";

/**
 * The sub-page a settings page shows: the one `focus` names (none when it names none of
 * `pages`), again whenever the host passes a different `focus`, and otherwise what the page sets.
 */
export function useSubPage<P extends string>(focus: string | null | undefined, pages: readonly P[]): [P | null, (page: P | null) => void] {
  const named = (value: string | null | undefined): P | null => pages.find((page) => page === value) ?? null;
  const [subPage, setSubPage] = useState<P | null>(() => named(focus));
  const [lastFocus, setLastFocus] = useState(focus);
  if (focus !== lastFocus) {
    setLastFocus(focus);
    setSubPage(named(focus));
  }
  return [subPage, setSubPage];
}
