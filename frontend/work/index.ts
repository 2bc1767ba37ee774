// What the other features use of the work screens: the suggestion cards and their texts, the
// team screens the Business workspace hosts, and the place the frame hands references the
// Business workspace's send dialog.

export { SuggestionCards } from "./suggestions/SuggestionCards.js";
export { confidencePercent } from "./suggestions/suggestionText.js";
export { normalizeCode } from "./suggestions/whyReasons.js";
export { useRateAnswer } from "./ask/useRateAnswer.js";
export { DepartmentSendDialog } from "./references/money/sendDialog.js";
export { waitingFact } from "./references/detail/jobSheetText.js";
export type { SendPaymentsDialogProps } from "./references/money/sendDialog.js";

/** The team screens, fetched the first time one is shown, so they stay out of the code every window loads. */
export const loadTeamScreens = () => import("./team/index.js");
