import type { Reference } from "../../../core/contract/index.js";

/** References that carry the same code: the one kept first, then those to merge into it. */
export interface DuplicateGroup {
  code: string;
  target: Reference;
  sources: Reference[];
}

const MIN_CODE_LENGTH = 5;

/** The code in upper case with everything but A to Z and 0 to 9 removed. */
export function normaliseCode(value: string): string {
  return value.toUpperCase().replace(/[^A-Z0-9]/g, "");
}

/**
 * The codes found on two or more of the references, in the order first met; in each group the
 * reference with the most messages is kept, equal counts keeping the list's order.
 */
export function duplicateGroups(references: readonly Reference[]): DuplicateGroup[] {
  const groups = new Map<string, Reference[]>();
  for (const reference of references) {
    for (const externalId of reference.externalIds) {
      const code = normaliseCode(externalId.value);
      if (code.length < MIN_CODE_LENGTH) continue;
      const members = groups.get(code) ?? [];
      if (!members.includes(reference)) members.push(reference);
      groups.set(code, members);
    }
  }
  return [...groups]
    .filter(([, members]) => members.length >= 2)
    .map(([code, members]) => {
      const [target, ...sources] = [...members].sort((a, b) => b.messageCount - a.messageCount);
      return { code, target: target as Reference, sources };
    });
}
