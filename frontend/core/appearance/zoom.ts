import { readSetting, storedSettings, writeSetting, ZOOM_RANGE } from "../prefs/index.js";

export function readStoredZoom(): number {
  return readSetting(storedSettings.zoom);
}

/** Sets the page zoom of the document root (removed at 1) and stores the factor. */
export function applyZoom(factor: number): void {
  const style = document.documentElement.style;
  if (factor === 1) style.removeProperty("zoom");
  else style.setProperty("zoom", String(factor));
  writeSetting(storedSettings.zoom, factor);
}

/** One zoom step of 0.1 up or down, rounded to one decimal and kept within bounds. */
export function stepZoom(factor: number, direction: 1 | -1): number {
  const next = Math.round((factor + direction * 0.1) * 10) / 10;
  return Math.min(ZOOM_RANGE.max, Math.max(ZOOM_RANGE.min, next));
}
