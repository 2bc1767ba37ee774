import type { ContactHierarchyNode } from "../../core/contract/index.js";

/** A level with how deep it sits, 0 at the top. */
export interface OrderedLevel {
  level: ContactHierarchyNode;
  depth: number;
}

/**
 * The levels depth first: each top level in the server's order, followed at once by the levels
 * under it. A level whose parent is not in the list is left out, and so is everything below it.
 */
export function levelOrder(levels: readonly ContactHierarchyNode[]): OrderedLevel[] {
  const ordered: OrderedLevel[] = [];
  const seen = new Set<string>();
  const visit = (parentId: string | null, depth: number) => {
    for (const level of levels) {
      if ((level.parentId ?? null) !== parentId || seen.has(level.id)) continue;
      seen.add(level.id);
      ordered.push({ level, depth });
      visit(level.id, depth + 1);
    }
  };
  visit(null, 0);
  return ordered;
}

/** A level as "Underneath" offers it: "— " once per depth before the name. */
export const indentedName = ({ level, depth }: OrderedLevel) => `${"— ".repeat(depth)}${level.name}`;
