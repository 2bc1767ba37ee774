import { useCallback, useEffect, useState } from "react";
import { applyTheme, onThemeApplied, readStoredTheme, type Theme } from "./theme.js";

/**
 * The theme for a screen's controls: the stored theme is applied without the cross-fade when the
 * screen is shown, every later change with it, and each control follows a change made by any
 * other (the application bar's toggle and the Preferences page's choice show the same theme).
 */
export function useThemeControl(): { theme: Theme; setTheme: (theme: Theme) => void; toggle: () => void } {
  const [theme, setShown] = useState(readStoredTheme);
  useEffect(() => {
    const stop = onThemeApplied(setShown);
    applyTheme(readStoredTheme());
    return stop;
  }, []);
  const setTheme = useCallback((next: Theme) => applyTheme(next, next !== readStoredTheme()), []);
  const toggle = useCallback(() => setTheme(readStoredTheme() === "dark" ? "light" : "dark"), [setTheme]);
  return { theme, setTheme, toggle };
}
