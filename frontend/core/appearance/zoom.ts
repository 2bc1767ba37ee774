const ZOOM_KEY = "pelu.zoom";
export const MIN_ZOOM = 0.7;
export const MAX_ZOOM = 1.5;

export function readStoredZoom(): number {
  const stored = localStorage.getItem(ZOOM_KEY);
  const factor = stored === null ? Number.NaN : Number(stored);
  return Number.isFinite(factor) && factor >= MIN_ZOOM && factor <= MAX_ZOOM ? factor : 1;
}

/** Sets the page zoom of the document root (removed at 1) and stores the factor. */
export function applyZoom(factor: number): void {
  const style = document.documentElement.style;
  if (factor === 1) style.removeProperty("zoom");
  else style.setProperty("zoom", String(factor));
  localStorage.setItem(ZOOM_KEY, String(factor));
}

/** One zoom step of 0.1 up or down, rounded to one decimal and kept within bounds. */
export function stepZoom(factor: number, direction: 1 | -1): number {
  const next = Math.round((factor + direction * 0.1) * 10) / 10;
  return Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, next));
}
