// The suggestion queue: every proposal waiting for a decision, grouped by mailbox.
export { SuggestionsScreen } from "./SuggestionsScreen.js";
