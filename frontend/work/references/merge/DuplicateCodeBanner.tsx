import { useMemo, useState } from "react";
import { useWorkStore } from "../../../core/stores/index.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { duplicateGroups, type DuplicateGroup } from "./duplicateCodes.js";

/**
 * Codes found on several references of the loaded list, each with a button that merges the others
 * into the one with the most mail. A refused merge stops there and is left to the global notices.
 */
export function DuplicateCodeBanner() {
  const references = useWorkStore((state) => state.references);
  const groups = useMemo(() => duplicateGroups(references), [references]);
  const [merging, setMerging] = useState(false);

  const mergeGroup = async ({ target, sources }: DuplicateGroup) => {
    setMerging(true);
    try {
      await useWorkStore.getState().mergeReferences(sources.map((source) => source.id), target.id);
    } finally {
      setMerging(false);
    }
  };

  if (groups.length === 0) return null;
  return (
    <div className="merge-banner">
      {groups.map((group) => (
        <div key={group.code} className="merge-banner-row">
          <Icon name="hash" size={14} />
          <span>
            Code <strong>{group.code}</strong>
            {` appears in ${group.sources.length + 1} references — probably one job answered from two accounts.`}
          </span>
          <button type="button" disabled={merging} onClick={() => void mergeGroup(group)}>
            {merging ? "Merging…" : `Merge into "${group.target.title}"`}
          </button>
        </div>
      ))}
    </div>
  );
}
