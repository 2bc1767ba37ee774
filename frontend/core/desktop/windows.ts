import { labelOf, texts, trueOrFalse } from "./answers.js";
import { hostBridge, invoke } from "./bridge.js";
import { emit, listen, type Unlisten } from "./events.js";

/** What the pages give the shell to open a further window; absent keys take the shell's defaults. */
export interface WindowOptions {
  label: string;
  url: string;
  title: string;
  width: number;
  height: number;
  minWidth?: number;
  minHeight?: number;
  /** The theme its system title bar is drawn in. */
  theme?: "light" | "dark";
}

/** The label of the window this page runs in; null outside the desktop shell. */
export function currentWindowLabel(): string | null {
  return hostBridge()?.metadata.windowLabel ?? null;
}

function windowCommand(command: string, label: string | null): Promise<unknown> {
  return invoke(`plugin:window|${command}`, { label: label ?? currentWindowLabel() });
}

export async function minimizeWindow(label: string | null = null): Promise<void> {
  await windowCommand("minimize", label);
}

export async function toggleMaximizeWindow(label: string | null = null): Promise<void> {
  await windowCommand("toggle_maximize", label);
}

export async function closeWindow(label: string | null = null): Promise<void> {
  await windowCommand("close", label);
}

export async function focusWindow(label: string | null = null): Promise<void> {
  await windowCommand("set_focus", label);
}

export async function startDraggingWindow(label: string | null = null): Promise<void> {
  await windowCommand("start_dragging", label);
}

export async function isWindowMaximized(label: string | null = null): Promise<boolean> {
  return trueOrFalse(await windowCommand("is_maximized", label), "is_maximized");
}

/** The labels of every open window. */
export async function windowLabels(): Promise<string[]> {
  return texts(await invoke("plugin:window|get_all_windows"), "get_all_windows");
}

/** Opens a window with its own web view; resolves once the shell has created it. */
export async function createWindow(options: WindowOptions): Promise<void> {
  await invoke("plugin:webview|create_webview_window", { options });
}

/** The shell event that tells every window that a window is gone; its payload names the label. */
export const windowDestroyedEvent = "zarim://destroyed";

/** Calls `handler` once, when the window with `label` is destroyed. */
export async function onWindowDestroyed(label: string, handler: () => void): Promise<Unlisten> {
  let stop: Unlisten = () => {};
  let done = false;
  stop = await listen(windowDestroyedEvent, (payload) => {
    if (done || labelOf(payload) !== label) return;
    done = true;
    stop();
    handler();
  });
  if (done) stop();
  return stop;
}

/** A rectangle of the page, in its pixels from the top-left corner of the viewport. */
export interface PageArea {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** Tells the shell the theme the pages are in, in which it draws every window's system title bar. */
export async function shareTitleBarTheme(theme: "light" | "dark"): Promise<void> {
  if (hostBridge()) await emit("zarim://theme", theme);
}

/**
 * Tells the shell where this page draws its window's maximise button, or that it draws none. On
 * Windows the shell then answers for the button as the system's own, so that the snap layouts
 * show over it; the page no longer sees the pointer there, and hears of it from
 * `onMaximizeButtonHover`.
 */
export async function placeMaximizeButton(area: PageArea | null): Promise<void> {
  if (hostBridge()) await emit("zarim://maximize-button", area);
}

/** Calls `handler` each time the pointer comes over the shell's maximise button (true) or leaves it. */
export function onMaximizeButtonHover(handler: (hovered: boolean) => void): Promise<Unlisten> {
  return listen("zarim://maximize-button-hover", (payload) => {
    if (typeof payload === "object" && payload !== null && "hovered" in payload && typeof payload.hovered === "boolean")
      handler(payload.hovered);
  });
}
