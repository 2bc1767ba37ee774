import { useEffect, useState } from "react";

/** How long a list waits after the last key before it searches. */
export const FILTER_SETTLE_MS = 250;

export interface SettledFilter {
  search: string;
  scope: string;
}

/**
 * The filter a list asks for: each change of the text or the scope waits 250 ms while the text
 * holds something and no time when it is empty; a newer change or leaving the view drops the wait.
 * Every settled change is a new record, so a list keyed on it reads again.
 */
export function useSettledFilter(search: string, scope = ""): SettledFilter {
  const [settled, setSettled] = useState<SettledFilter>(() => ({ search, scope }));
  useEffect(() => {
    if (settled.search === search && settled.scope === scope) return;
    const timer = setTimeout(() => setSettled({ search, scope }), search ? FILTER_SETTLE_MS : 0);
    return () => clearTimeout(timer);
  }, [search, scope, settled]);
  return settled;
}
