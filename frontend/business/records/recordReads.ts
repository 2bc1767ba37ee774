import type { RecordPreset } from "../../core/stores/index.js";
import { useRead } from "../../shell/useRead.js";

// The Business records' reads. Each is read again by the writes that change it, wherever they were
// made; the cached ones are one request and one answer however many screens show them.

/** The workspace's record types with their counts, its currency and its modules. */
export const useManagementOverview = () => useRead((api) => api.managementOverview(), []);

/** What waits for a person to accept or reject. */
export const useReviewItems = () => useRead((api) => api.managementReview(), []);

/** Which records a list shows: a type's or a preset's, narrowed by the search text and a role. */
export interface RecordList {
  objectKey: string | null;
  preset: RecordPreset | null;
  search: string;
  role: string | null;
}

/** The records of a list; a list of neither a type nor a preset holds none. */
export const useRecords = ({ objectKey, preset, search, role }: RecordList) =>
  useRead(
    (api) =>
      objectKey === null && preset === null
        ? Promise.resolve([])
        : api.managementRecords({
            ...(objectKey ? { object: objectKey } : {}),
            ...(preset ? { preset } : {}),
            ...(search ? { search } : {}),
            ...(role ? { role } : {}),
          }),
    [objectKey, preset, search, role],
  );

/** The views saved for a type; a failed read offers none. */
export const useSavedViews = (objectKey: string | null) =>
  useRead((api) => (objectKey === null ? Promise.resolve([]) : api.managementViews(objectKey)), [objectKey], { failure: { empty: [] } });

/** One record with its fields, figures and links. */
export const useRecord = (recordId: string) => useRead((api) => api.managementRecord(recordId), [recordId]);

/** A record's history; a failed read shows none, the record itself still does. */
export const useRecordActivity = (recordId: string) => useRead((api) => api.managementActivity(recordId), [recordId], { failure: { empty: [] } });
