import { isDesktop, openUrl } from "../core/desktop/index.js";
import { errorText } from "../core/errorText.js";
import { useNoticeStore } from "../core/notices/noticeStore.js";

export const BROWSER_BLOCKED = "Your browser blocked that window";
export const LINK_NOT_OPENED = "That link could not be opened";
export const NOT_A_WEB_ADDRESS = "Only https addresses open from here";

/** Whether a plain browser may open `url`: an https address, or one of the page's own. */
function opensInBrowser(url: string): boolean {
  try {
    const address = new URL(url, window.location.href);
    return address.protocol === "https:" || address.origin === window.location.origin;
  } catch {
    return false;
  }
}

/** Opens an outside address in the system browser; in a plain browser, in a new window. */
export async function openExternalUrl(url: string): Promise<void> {
  if (isDesktop()) {
    await openUrl(url);
    return;
  }
  if (!opensInBrowser(url)) throw new Error(NOT_A_WEB_ADDRESS);
  const opened = window.open(url, "_blank");
  if (!opened) throw new Error(BROWSER_BLOCKED);
  opened.opener = null;
}

/** Opens an outside address the user clicked; when it cannot be opened, a notice says why. */
export function openLink(url: string): Promise<void> {
  return openExternalUrl(url).catch((failure: unknown) => {
    useNoticeStore.getState().push(`${LINK_NOT_OPENED}: ${errorText(failure, "the system refused it")}`);
  });
}
