import { isDesktop, openUrl } from "../core/desktop/index.js";

export const BROWSER_BLOCKED = "Your browser blocked that window";

/** Opens an outside address in the system browser; in a plain browser, in a new window. */
export async function openExternalUrl(url: string): Promise<void> {
  if (isDesktop()) {
    await openUrl(url);
    return;
  }
  const opened = window.open(url, "_blank");
  if (!opened) throw new Error(BROWSER_BLOCKED);
  opened.opener = null;
}
