import fontData from "./fonts/manrope-regular.woff?inline";

/**
 * The product's typeface at the regular weight (Latin with its extensions, Greek, Cyrillic and
 * Vietnamese; fonts/make-font.sh), for text the standard faces cannot encode. It comes in its own
 * chunk, loaded the first time such text is written.
 */
export function unicodeFaceBytes(): Uint8Array {
  const binary = atob(fontData.slice(fontData.indexOf(",") + 1));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}
