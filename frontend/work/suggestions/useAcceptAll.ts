import { useEffect, useRef, useState } from "react";
import type { SuggestionGroup } from "./suggestionGroups.js";

/** How long a first press keeps a group's accept-all armed. */
export const ARMED_MS = 4000;
/** The most proposals one confirmed press accepts. */
export const BATCH_LIMIT = 100;

export interface AcceptAll {
  armedKey: string | null;
  applying: boolean;
  /** The first press arms the group; a second one while armed accepts its first proposals. */
  press(group: SuggestionGroup): void;
}

/** The two-press accept-all of the suggestion groups; `accept` rejects to the caller of its promise. */
export function useAcceptAll(accept: (suggestionIds: string[]) => Promise<void>): AcceptAll {
  const [armedKey, setArmedKey] = useState<string | null>(null);
  const [applying, setApplying] = useState(false);
  const lapse = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(lapse.current), []);

  function press(group: SuggestionGroup) {
    if (applying) return;
    clearTimeout(lapse.current);
    if (armedKey !== group.key) {
      setArmedKey(group.key);
      lapse.current = setTimeout(() => setArmedKey((armed) => (armed === group.key ? null : armed)), ARMED_MS);
      return;
    }
    setArmedKey(null);
    setApplying(true);
    const ids = group.items.slice(0, BATCH_LIMIT).map((suggestion) => suggestion.id);
    // A failure is left to the window's notices; the flag clears either way.
    void accept(ids).finally(() => setApplying(false));
  }

  return { armedKey, applying, press };
}
