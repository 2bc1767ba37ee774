export { bindShortcuts, createShortcutMatcher, shortcutCombo } from "./bindShortcuts.js";
export type { KeyPress } from "./bindShortcuts.js";
export { formatShortcut, getShortcutPreset, goToReferencesLabel, setShortcutPreset, shortcutActions } from "./shortcutActions.js";
export type { PresetKeys, ShortcutAction, ShortcutActionId, ShortcutPreset } from "./shortcutActions.js";
