import { useEffect } from "react";
import { useManagementStore } from "../../../core/stores/index.js";
import { ViewSkeleton } from "../../../shell/ViewSkeleton.js";
import { useManagementOverview } from "../recordReads.js";
import { RecordsPage } from "./RecordsPage.js";

/**
 * The records of the enabled record types, one chip per type. The first type opens when none of
 * them is the one listed: nothing listed yet, or the directory's companies left in the store.
 */
export function TypeRecordsTab() {
  const overview = useManagementOverview().data;
  const objectKey = useManagementStore((s) => s.objectKey);
  const types = (overview?.objectTypes ?? []).filter((t) => t.enabled);
  const first = types[0]?.key;
  const chosen = types.some((type) => type.key === objectKey);
  useEffect(() => {
    if (first !== undefined && !chosen) void useManagementStore.getState().openObject(first);
  }, [first, chosen]);
  return (
    <div className="operations-records">
      {types.length > 1 && (
        <div className="chip-row tight">
          {types.map((type) => (
            <button
              key={type.key}
              type="button"
              className={type.key === objectKey ? "chip is-literal is-active" : "chip is-literal"}
              aria-pressed={type.key === objectKey}
              onClick={() => void useManagementStore.getState().openObject(type.key)}
            >
              {type.namePlural}
            </button>
          ))}
        </div>
      )}
      {/* Until the types are known and one is open, the list would read as an empty one. */}
      {chosen || (overview && first === undefined) ? <RecordsPage /> : <ViewSkeleton />}
    </div>
  );
}
