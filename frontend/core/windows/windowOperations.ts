import { readStoredTheme } from "../appearance/theme.js";
import type { WindowOptions } from "../desktop/index.js";
import { panelWindows, type PanelName } from "./fragments.js";

// Opening, finding, focusing and closing the panel and message windows. Every failure is
// swallowed: outside the desktop shell each operation answers false or does nothing.

const CREATE_WAIT_MS = 1_500;

const door = () => import("../desktop/index.js");

export const panelWindowLabel = (name: PanelName): string => `panel-${name}`;

const pagePath = () => location.pathname;

/**
 * Resolves true when the shell created the window within 1.5 s, false on an error or later. The
 * window's title bar takes the theme the pages are in.
 */
async function createWithin(options: WindowOptions): Promise<boolean> {
  const { createWindow } = await door();
  options = { ...options, theme: readStoredTheme() };
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise<boolean>((resolve) => {
    timer = setTimeout(() => resolve(false), CREATE_WAIT_MS);
  });
  const created = createWindow(options).then(
    () => true,
    () => false,
  );
  try {
    return await Promise.race([created, late]);
  } finally {
    clearTimeout(timer);
  }
}

async function windowExists(label: string): Promise<boolean> {
  const { windowLabels } = await door();
  return (await windowLabels()).includes(label);
}

/** Opens the panel in its own window, or focuses the one that is open. */
export async function openPanelWindow(name: PanelName, onDestroyed: () => void): Promise<boolean> {
  try {
    const label = panelWindowLabel(name);
    const desktop = await door();
    if (await windowExists(label)) {
      await desktop.focusWindow(label).catch(() => {});
      return true;
    }
    const opened = await createWithin({ label, url: `${pagePath()}#panel=${name}`, ...panelWindows[name] });
    if (opened) await desktop.onWindowDestroyed(label, onDestroyed).catch(() => undefined);
    return opened;
  } catch {
    return false;
  }
}

export async function closePanelWindow(name: PanelName): Promise<void> {
  try {
    const label = panelWindowLabel(name);
    if (await windowExists(label)) await (await door()).closeWindow(label);
  } catch {
    // Nothing to close outside the desktop shell.
  }
}

export async function panelWindowExists(name: PanelName): Promise<boolean> {
  try {
    return await windowExists(panelWindowLabel(name));
  } catch {
    return false;
  }
}

export async function focusMainWindow(): Promise<void> {
  try {
    await (await door()).focusWindow("main");
  } catch {
    // The main window is the only one outside the desktop shell.
  }
}

export async function closeCurrentWindow(): Promise<void> {
  try {
    await (await door()).closeWindow();
  } catch {
    // A browser tab is not closed by the page.
  }
}

/** Pops a message out into a new window of its own; every opening makes a new one. */
export async function openMessageWindow(emailId: string, subject: string | null): Promise<boolean> {
  try {
    return await createWithin({
      label: `msg-${emailId.slice(0, 8)}-${Date.now().toString(36)}`,
      url: `${pagePath()}#msg=${emailId}`,
      title: subject || "Message — Zarim",
      width: 860,
      height: 720,
      minWidth: 480,
      minHeight: 400,
    });
  } catch {
    return false;
  }
}
