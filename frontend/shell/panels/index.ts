// The record of panels that live in windows of their own.
export { DETACH_ERROR, useDetachedPanelStore } from "./detachedPanelStore.js";
export type { DetachedPanelStore } from "./detachedPanelStore.js";
