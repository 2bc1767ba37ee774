export { bindShortcuts, createShortcutMatcher, shortcutCombo } from "./bindShortcuts.js";
export type { KeyPress } from "./bindShortcuts.js";
export { formatShortcut, getShortcutPreset, setShortcutPreset, shortcutActions } from "./shortcutActions.js";
export type { ShortcutAction, ShortcutActionId, ShortcutHandlers, ShortcutPreset } from "./shortcutActions.js";
