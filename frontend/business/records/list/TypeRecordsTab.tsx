import { useEffect } from "react";
import { useShallow } from "zustand/react/shallow";
import { useManagementStore } from "../../../core/stores/index.js";
import { RecordsPage } from "./RecordsPage.js";

/** The records of the enabled record types, one chip per type, the first type opened when none is. */
export function TypeRecordsTab() {
  const { overview, objectKey } = useManagementStore(useShallow((s) => ({ overview: s.overview, objectKey: s.objectKey })));
  const types = (overview?.objectTypes ?? []).filter((t) => t.enabled);
  const first = types[0]?.key;
  useEffect(() => {
    if (first !== undefined && useManagementStore.getState().objectKey === null) void useManagementStore.getState().openObject(first);
  }, [first]);
  return (
    <>
      {types.length > 1 && (
        <div className="chip-row tight">
          {types.map((type) => (
            <button key={type.key} type="button" className={type.key === objectKey ? "chip is-active" : "chip"} onClick={() => void useManagementStore.getState().openObject(type.key)}>
              {type.namePlural}
            </button>
          ))}
        </div>
      )}
      <RecordsPage />
    </>
  );
}
