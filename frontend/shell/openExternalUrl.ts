import { isDesktop, openUrl } from "../core/desktop/index.js";

export const BROWSER_BLOCKED = "Your browser blocked that window";

/**
 * Opens an address in the system browser through the shell's opener; outside the shell, or when
 * the opener refuses, in a new browser window cut off from this page.
 */
export async function openExternalUrl(url: string): Promise<void> {
  if (isDesktop()) {
    try {
      await openUrl(url);
      return;
    } catch {
      // A refused address still gets the browser's chance below.
    }
  }
  const opened = window.open(url, "_blank");
  if (!opened) throw new Error(BROWSER_BLOCKED);
  opened.opener = null;
}
