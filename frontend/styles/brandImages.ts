import darkWordmark from "./images/wordmark-dark.png";
import lightWordmark from "./images/wordmark-light.png";
import type { Theme } from "../core/appearance/theme.js";

/**
 * Decodes the wordmark the style sheet shows under `theme` away from the main thread, so that the
 * first screen that draws the brand mark finds its image ready rather than decoding it in its paint.
 */
export function decodeWordmark(theme: Theme): void {
  const image = new Image();
  image.src = theme === "dark" ? darkWordmark : lightWordmark;
  void image.decode().catch(() => undefined);
}
