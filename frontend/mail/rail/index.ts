// The details rail beside the reader.
export { ContextRail } from "./ContextRail.js";
export type { ContextRailProps } from "./ContextRail.js";
export { RailAskBox } from "./RailAskBox.js";
