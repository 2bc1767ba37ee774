// One polite live region for the window, where an action that changes a count says what it did
// ("To-do added"). It is put on the page before the first text goes into it: a region that comes
// with its text is not read out.
let region: HTMLElement | null = null;
let pending: ReturnType<typeof setTimeout> | undefined;

/** How long after the region is emptied the new text goes in: a repeated text is heard again. */
export const ANNOUNCE_DELAY_MS = 50;

function liveRegion(): HTMLElement {
  if (region?.isConnected) return region;
  region = document.createElement("div");
  region.className = "live-announcer";
  region.setAttribute("role", "status");
  region.setAttribute("aria-live", "polite");
  // Read out, never seen.
  Object.assign(region.style, { position: "absolute", width: "1px", height: "1px", overflow: "hidden", clipPath: "inset(50%)", whiteSpace: "nowrap" });
  document.body.append(region);
  return region;
}

/**
 * Says `text` to assistive technology, politely; a later text replaces one not said yet. Without a
 * page (a store under Node) there is no one to say it to.
 */
export function announce(text: string): void {
  if (typeof document === "undefined") return;
  const target = liveRegion();
  target.textContent = "";
  clearTimeout(pending);
  pending = setTimeout(() => (target.textContent = text), ANNOUNCE_DELAY_MS);
}
