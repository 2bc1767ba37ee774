import { readSetting, storedSettings, writeSetting } from "../prefs/index.js";

export type Theme = "dark" | "light";

const SWITCH_CLASS = "theme-switching";
const SWITCH_MS = 300;

let switchEnd: ReturnType<typeof setTimeout> | undefined;
const listeners = new Set<(theme: Theme) => void>();

/** Calls `listener` with each theme applied from now on; gives the call that stops it. */
export function onThemeApplied(listener: (theme: Theme) => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function readStoredTheme(): Theme {
  return readSetting(storedSettings.theme);
}

/** Sets the theme on the document root, stores it and tells every control; animated, the colours cross-fade for 300 ms. */
export function applyTheme(theme: Theme, animated = false): void {
  const root = document.documentElement;
  if (animated) {
    root.classList.add(SWITCH_CLASS);
    clearTimeout(switchEnd);
    switchEnd = setTimeout(() => root.classList.remove(SWITCH_CLASS), SWITCH_MS);
  }
  root.setAttribute("data-theme", theme);
  writeSetting(storedSettings.theme, theme);
  for (const listener of listeners) listener(theme);
}
