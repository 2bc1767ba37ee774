import { useThemeControl } from "../core/appearance/useThemeControl.js";
import { getTranslator } from "../core/i18n/index.js";
import { Icon } from "../styles/icons/Icon.js";

/** The application bar's switch between the dark and the light theme. */
export function ThemeToggle() {
  const t = getTranslator();
  const { theme, toggle } = useThemeControl();
  const label = theme === "dark" ? t("header.toLight") : t("header.toDark");
  return (
    <button type="button" className="icon-button" aria-label={label} title={label} onClick={toggle}>
      <Icon name={theme === "dark" ? "sun" : "moon"} />
    </button>
  );
}
