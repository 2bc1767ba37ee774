import { openUrl } from "../../core/desktop/index.js";

/** Opens the address in the system's browser, else in a new browser window cut off from this page. */
export async function openExternalUrl(url: string): Promise<void> {
  try {
    await openUrl(url);
    return;
  } catch {
    // Outside the desktop shell, or the opener refused: the web view opens it instead.
  }
  const opened = window.open(url, "_blank");
  if (!opened) throw new Error("Your browser blocked that window");
  opened.opener = null;
}
