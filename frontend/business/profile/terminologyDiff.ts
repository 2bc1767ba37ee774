import type { TerminologyEntry, TerminologyKey } from "../../core/contract/index.js";

/** The two names typed in one row of the terminology table. */
export interface TypedNames {
  singular: string;
  plural: string;
}

export interface TerminologyChange {
  entries: TerminologyEntry[];
  remove: TerminologyKey[];
}

/**
 * What a save of the edited rows sends: rows with both names become entries, rows emptied of both
 * remove the organisation's entry where there is one, and half-filled rows are left out. Null when
 * there is nothing to send.
 */
export function terminologyDiff(
  edited: ReadonlyMap<TerminologyKey, TypedNames>,
  existing: readonly Pick<TerminologyEntry, "entityKey">[],
): TerminologyChange | null {
  const entries: TerminologyEntry[] = [];
  const remove: TerminologyKey[] = [];
  for (const [entityKey, names] of edited) {
    const singular = names.singular.trim();
    const plural = names.plural.trim();
    if (singular && plural) entries.push({ entityKey, singular, plural });
    else if (!singular && !plural && existing.some((entry) => entry.entityKey === entityKey)) remove.push(entityKey);
  }
  return entries.length === 0 && remove.length === 0 ? null : { entries, remove };
}
