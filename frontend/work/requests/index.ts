// Requests between colleagues, and the cards that say what a request or chat message is about.
export { RequestsPanel } from "./RequestsPanel.js";
export { RequestComposer } from "./RequestComposer.js";
export { ContextCards } from "./ContextCards.js";
export type { ContextCard } from "../../core/contract/index.js";
