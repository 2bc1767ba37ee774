// What the other features use of the work screens: the suggestion cards and their texts, and the
// team screens the Business workspace hosts.
import { lazy } from "react";

export { SuggestionCards } from "./suggestions/SuggestionCards.js";
export { confidencePercent } from "./suggestions/suggestionText.js";
export { normalizeCode } from "./suggestions/whyReasons.js";

// Fetched the first time one is shown, so they stay out of the code every window loads.
export const TeamView = lazy(() => import("./team/index.js").then((m) => ({ default: m.TeamView })));
export const TeamActivitySettings = lazy(() => import("./team/index.js").then((m) => ({ default: m.TeamActivitySettings })));
