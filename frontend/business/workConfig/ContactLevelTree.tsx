import type { ContactHierarchyNode } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";

const MAX_DEPTH_CLASS = 4;

/** The levels under one parent, each with its own levels beneath it. */
export function ContactLevelTree({ levels, parentId, depth }: { levels: readonly ContactHierarchyNode[]; parentId: string | null; depth: number }) {
  const children = levels.filter((level) => (level.parentId ?? null) === parentId);
  if (children.length === 0) return null;
  return (
    <ul className={`set-tree-level depth-${Math.min(depth, MAX_DEPTH_CLASS)}`}>
      {children.map((level) => (
        <li key={level.id}>
          <span className="set-tree-node">
            <Icon name={levels.some((other) => other.parentId === level.id) ? "folder" : "userCheck"} size={13} />
            {level.name}
            {level.contactCount > 0 && <span className="muted small">{level.contactCount}</span>}
          </span>
          <ContactLevelTree levels={levels} parentId={level.id} depth={depth + 1} />
        </li>
      ))}
    </ul>
  );
}
