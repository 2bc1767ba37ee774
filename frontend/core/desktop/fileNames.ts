import type { SaveFilter } from "./files.js";

const MAX_NAME = 180;
const FALLBACK_NAME = "attachment";

// Controls that change how a name reads without being seen: bidirectional embeddings, overrides
// and isolates (U+202E makes "txt.exe" read as "exe.txt"), zero-width characters and the byte-order mark.
const FORMAT_CONTROLS = /[\u061c\u200b-\u200f\u202a-\u202e\u2060-\u2064\u2066-\u2069\ufeff]/g;
// Names Windows keeps for devices, with or without an extension ("CON", "nul.txt").
const DEVICE_NAME = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\.|$)/i;

/**
 * A name safe to create in a folder on any system: no path, no reserved or invisible
 * characters, no leading dots, no trailing dots or spaces, and no device name.
 */
export function cleanFileName(name: string): string {
  const base = name.slice(Math.max(name.lastIndexOf("/"), name.lastIndexOf("\\")) + 1);
  const clean = base
    // eslint-disable-next-line no-control-regex
    .replace(/[\u0000-\u001f<>:"|?*]/g, "")
    .replace(FORMAT_CONTROLS, "")
    .replace(/^\.+/, "")
    .trim()
    .slice(0, MAX_NAME)
    .replace(/[. ]+$/, "");
  if (!clean) return FALLBACK_NAME;
  return DEVICE_NAME.test(clean) ? `_${clean}` : clean;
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
