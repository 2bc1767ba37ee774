import { useEffect } from "react";
import { useMailStore } from "../../core/stores/index.js";

/** View "settings": lands on the workspace settings with no page chosen. */
export function SettingsRedirect() {
  useEffect(() => useMailStore.getState().openSettings(), []);
  return null;
}
