// What the other features use of the work screens: the suggestion cards and their texts, the
// team screens the Business workspace hosts, and the place the frame hands references the
// Business workspace's send dialog.
import { lazy } from "react";

export { SuggestionCards } from "./suggestions/SuggestionCards.js";
export { confidencePercent } from "./suggestions/suggestionText.js";
export { normalizeCode } from "./suggestions/whyReasons.js";
export { useRateAnswer } from "./ask/useRateAnswer.js";
export { DepartmentSendDialog } from "./references/money/sendDialog.js";
export type { SendPaymentsDialogProps } from "./references/money/sendDialog.js";

// Fetched the first time one is shown, so they stay out of the code every window loads.
export const TeamView = lazy(() => import("./team/index.js").then((m) => ({ default: m.TeamView })));
export const TeamActivitySettings = lazy(() => import("./team/index.js").then((m) => ({ default: m.TeamActivitySettings })));
