import { isDesktop } from "../desktop/bridge.js";
import { setPageZoom } from "../desktop/windows.js";
import { readSetting, storedSettings, writeSetting, ZOOM_RANGE } from "../prefs/index.js";

export function readStoredZoom(): number {
  return readSetting(storedSettings.zoom);
}

function setRootZoom(factor: number): void {
  const style = document.documentElement.style;
  if (factor === 1) style.removeProperty("zoom");
  else style.setProperty("zoom", String(factor));
}

/**
 * Zooms the page and stores the factor. In the desktop window the engine zooms the whole view, so
 * the page lays out (and answers its media and container queries) in the zoomed size; elsewhere,
 * or when the host refuses, the document root's zoom (removed at 1) scales it.
 */
export function applyZoom(factor: number): void {
  if (isDesktop()) {
    setRootZoom(1);
    setPageZoom(factor).catch(() => setRootZoom(factor));
  } else {
    setRootZoom(factor);
  }
  writeSetting(storedSettings.zoom, factor);
}

/** One zoom step of 0.1 up or down, rounded to one decimal and kept within bounds. */
export function stepZoom(factor: number, direction: 1 | -1): number {
  const next = Math.round((factor + direction * 0.1) * 10) / 10;
  return Math.min(ZOOM_RANGE.max, Math.max(ZOOM_RANGE.min, next));
}
