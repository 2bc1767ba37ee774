import { useCallback, useEffect, useRef, useState } from "react";
import { applyTheme, readStoredTheme, type Theme } from "./theme.js";

/** A screen's own copy of the theme: read when shown, applied at once, animated after the first time. */
export function useThemeControl(): { theme: Theme; setTheme: (theme: Theme) => void; toggle: () => void } {
  const [theme, setTheme] = useState(readStoredTheme);
  const shown = useRef(false);
  useEffect(() => {
    applyTheme(theme, shown.current);
    shown.current = true;
  }, [theme]);
  const toggle = useCallback(() => setTheme((current) => (current === "dark" ? "light" : "dark")), []);
  return { theme, setTheme, toggle };
}
