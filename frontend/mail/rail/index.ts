// The details rail beside the reader, and the suggestion pieces other screens show.
export { ContextRail } from "./ContextRail.js";
export type { ContextRailProps } from "./ContextRail.js";
export { RailAskBox } from "./RailAskBox.js";
export { SuggestionCards } from "./SuggestionCards.js";
export { SuggestionWhyModal } from "./SuggestionWhyModal.js";
export type { SuggestionWhyModalProps, WhyDecision } from "./SuggestionWhyModal.js";
