import type { SaveFilter } from "./files.js";

const MAX_NAME = 180;
const FALLBACK_NAME = "attachment";

// Controls that change how a name reads without being seen: bidirectional embeddings, overrides
// and isolates (U+202E makes "txt.exe" read as "exe.txt"), zero-width characters and the byte-order mark.
const FORMAT_CONTROLS = /[\u061c\u200b-\u200f\u202a-\u202e\u2060-\u2064\u2066-\u2069\ufeff]/g;
// Names Windows keeps for devices, with or without an extension and with blanks before it ("CON",
// "nul.txt", "NUL .txt"); the ports count 0 to 9 and the superscripts ¹, ² and ³.
const DEVICE_NAME = /^(con|prn|aux|nul|conin\$|conout\$|com[0-9\u00b9\u00b2\u00b3]|lpt[0-9\u00b9\u00b2\u00b3]) *(\.|$)/i;

/** The longest start of `text` in whole characters that fits in `units` UTF-16 units. */
export function cutToUnits(text: string, units: number): string {
  let out = "";
  for (const character of text) {
    if (out.length + character.length > units) break;
    out += character;
  }
  return out;
}

/** The name cut to MAX_NAME units: the stem is cut and the extension kept, where a stem is left. */
function cutToLimit(name: string): string {
  if (name.length <= MAX_NAME) return name;
  const dot = name.lastIndexOf(".");
  const extension = dot > 0 ? name.slice(dot) : "";
  const stem = extension ? cutToUnits(name.slice(0, dot), MAX_NAME - extension.length).replace(/[. ]+$/, "") : "";
  return stem ? stem + extension : cutToUnits(name, MAX_NAME);
}

/**
 * A name safe to create in a folder on any system: no path, no reserved or invisible
 * characters, no leading dots, no trailing dots or spaces, at most 180 UTF-16 units in whole
 * characters (a longer name's stem is cut, its extension kept), and no device name. The host
 * cleans the names of the web view's downloads by the same rules.
 */
export function cleanFileName(name: string): string {
  const base = name.slice(Math.max(name.lastIndexOf("/"), name.lastIndexOf("\\")) + 1);
  const clean = base
    // eslint-disable-next-line no-control-regex
    .replace(/[\u0000-\u001f<>:"|?*]/g, "")
    .replace(FORMAT_CONTROLS, "")
    .replace(/^\.+/, "")
    .trim();
  const cut = cutToLimit(clean).replace(/[. ]+$/, "");
  if (!cut) return FALLBACK_NAME;
  return DEVICE_NAME.test(cut) ? `_${cut}` : cut;
}

/** "report (2).pdf" for ("report.pdf", 2); the counter goes last when the name has no extension. */
export function numberedFileName(name: string, n: number): string {
  const dot = name.lastIndexOf(".");
  if (dot < 1) return `${name} (${n})`;
  return `${name.slice(0, dot)} (${n})${name.slice(dot)}`;
}

export function saveDialogFilters(name: string): SaveFilter[] {
  const all = { name: "All files", extensions: ["*"] };
  const dot = name.lastIndexOf(".");
  const ext = dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
  return ext ? [{ name: ext.toUpperCase(), extensions: [ext] }, all] : [all];
}
