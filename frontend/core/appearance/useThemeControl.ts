import { useCallback, useEffect, useRef, useState } from "react";
import { applyTheme, readStoredTheme, type Theme } from "./theme.js";

/** A screen's own copy of the theme: read when shown, applied at once, animated after the first time. */
export function useThemeControl(): { theme: Theme; setTheme: (theme: Theme) => void; toggle: () => void } {
  const [theme, setTheme] = useState(readStoredTheme);
  const applied = useRef<Theme | null>(null);
  useEffect(() => {
    applyTheme(theme, applied.current !== null && applied.current !== theme);
    applied.current = theme;
  }, [theme]);
  const toggle = useCallback(() => setTheme((current) => (current === "dark" ? "light" : "dark")), []);
  return { theme, setTheme, toggle };
}
