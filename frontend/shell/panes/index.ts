export { PaneResizer } from "./PaneResizer.js";
export type { PaneResizerProps } from "./PaneResizer.js";
export { clampPaneWidth, createPaneStore, loadPaneWidths, paneLimits, usePaneStore } from "./paneStore.js";
export type { Pane, PaneStore, PaneWidths } from "./paneStore.js";
