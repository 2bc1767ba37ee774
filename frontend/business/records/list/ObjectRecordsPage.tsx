import { useEffect } from "react";
import { useManagementStore } from "../../../core/stores/index.js";
import { RecordsPage } from "./RecordsPage.js";

/** The records page of one record type; a type already listed keeps its search, role and view. */
export function ObjectRecordsPage({ objectKey }: { objectKey: string }) {
  useEffect(() => {
    if (useManagementStore.getState().objectKey !== objectKey) useManagementStore.getState().openObject(objectKey);
  }, [objectKey]);
  return <RecordsPage />;
}
