// What the other features use of the work screens: the suggestion cards and their texts.
export { SuggestionCards } from "./suggestions/SuggestionCards.js";
export { confidencePercent } from "./suggestions/suggestionText.js";
export { normalizeCode } from "./suggestions/whyReasons.js";
export { TeamActivitySettings, TeamView } from "./team/index.js";
