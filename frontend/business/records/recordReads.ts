import { useRead } from "../../shell/useRead.js";

// The Business records' reads. Each is read again by the writes that change it, wherever they were
// made; the cached ones are one request and one answer however many screens show them.

/** The workspace's record types with their counts, its currency and its modules. */
export const useManagementOverview = () => useRead((api) => api.managementOverview(), []);

/** What waits for a person to accept or reject. */
export const useReviewItems = () => useRead((api) => api.managementReview(), []);
