import { useCallback, useEffect, useRef, useState } from "react";
import { useRead } from "../../shell/useRead.js";
import type { SeenPerson, SuggestField } from "./contactDraft.js";

/** How long typing rests before people are looked up. */
export const SUGGEST_AFTER_TYPING_MS = 220;
/** How long the list stays after its field lost focus, so that a pick still lands. */
export const SUGGEST_CLOSE_AFTER_BLUR_MS = 120;

export interface PeopleSuggestions {
  /** The field the list shows under; null while it is closed. */
  field: SuggestField | null;
  people: readonly SeenPerson[];
  /** A change of a field: `text` is what it looks up, or null when nothing may be suggested. */
  typed(field: SuggestField, text: string | null): void;
  blurred(): void;
  clear(): void;
}

const nobody: readonly SeenPerson[] = [];

/** People seen in mail while a contact's name or address is typed; only the newest lookup counts. */
export function usePeopleSuggestions(): PeopleSuggestions {
  const [field, setField] = useState<SuggestField | null>(null);
  // The text looked up once typing has rested; empty while nothing is.
  const [query, setQuery] = useState("");
  const lookup = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const closing = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  // A failed lookup suggests nobody.
  const found = useRead((api) => (query === "" ? Promise.resolve(nobody) : api.suggestPeople(query)), [query], { failure: { empty: nobody } });
  const people = query === "" ? nobody : (found.data ?? nobody);

  useEffect(
    () => () => {
      clearTimeout(lookup.current);
      clearTimeout(closing.current);
    },
    [],
  );

  const clear = useCallback(() => {
    clearTimeout(lookup.current);
    setQuery("");
    setField(null);
  }, []);

  const typed = useCallback(
    (changed: SuggestField, text: string | null) => {
      clearTimeout(lookup.current);
      clearTimeout(closing.current);
      const query = text?.trim() ?? "";
      if (query.length < 2) {
        clear();
        return;
      }
      setField(changed);
      lookup.current = setTimeout(() => setQuery(query), SUGGEST_AFTER_TYPING_MS);
    },
    [clear],
  );

  const blurred = useCallback(() => {
    clearTimeout(closing.current);
    closing.current = setTimeout(() => setField(null), SUGGEST_CLOSE_AFTER_BLUR_MS);
  }, []);

  return { field, people, typed, blurred, clear };
}
