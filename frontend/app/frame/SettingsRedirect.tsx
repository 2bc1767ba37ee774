import { useEffect } from "react";
import { useNavigationStore } from "../../core/stores/index.js";

/** View "settings": lands on the workspace settings with no page chosen. */
export function SettingsRedirect() {
  useEffect(() => useNavigationStore.getState().openSettings(), []);
  return null;
}
