import type { ApprovalFilter } from "../../core/stores/index.js";
import { useRead } from "../../shell/useRead.js";

// The money area's reads. Each is read again by the writes that change it, wherever they were
// made; the cached ones are one request and one answer however many screens show them.

const approvalQuery: Record<ApprovalFilter, { mine?: boolean; state: string }> = {
  mine: { mine: true, state: "PENDING" },
  pending: { state: "PENDING" },
  all: { state: "ALL" },
};

/** What is owed either way, by age and by week, what waits for a decision and what is ready to pay. */
export const useFinanceOverview = () => useRead((api) => api.financeOverview(), []);

/** How many decisions wait on the user and in the workspace. */
export const useApprovalCounts = () => useRead((api) => api.approvalCounts(), []);

/** The decisions of one filter. */
export const useApprovals = (filter: ApprovalFilter) => useRead((api) => api.approvals(approvalQuery[filter]), [filter]);

/** The payment runs, open and closed. */
export const usePaymentBatches = () => useRead((api) => api.paymentBatches(), []);
