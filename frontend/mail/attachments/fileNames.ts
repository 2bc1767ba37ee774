import type { Attachment } from "../../core/contract/index.js";
import type { SaveFilter } from "../../core/desktop/index.js";
import { errorText } from "../../core/errorText.js";
import type { IconName } from "../../styles/icons/iconSet.js";

const MAX_NAME = 180;
const FALLBACK_NAME = "attachment";

/** A name safe to create in a folder: no path, no reserved characters, no leading dots. */
export function cleanFileName(name: string): string {
  const base = name.slice(Math.max(name.lastIndexOf("/"), name.lastIndexOf("\\")) + 1);
  // eslint-disable-next-line no-control-regex
  const clean = base.replace(/[\u0000-\u001f<>:"|?*]/g, "").replace(/^\.+/, "").trim().slice(0, MAX_NAME);
  return clean || FALLBACK_NAME;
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

export function attachmentIcon(attachment: Pick<Attachment, "mimeType" | "filename">): IconName {
  const name = attachment.filename.toLowerCase();
  if (attachment.mimeType.startsWith("text/calendar") || name.endsWith(".ics")) return "calendar";
  if (attachment.mimeType === "application/pdf" || name.endsWith(".pdf")) return "receipt";
  return "file";
}

export function formatSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1_048_576) return `${Math.round(bytes / 1024)} KB`;
  return `${(bytes / 1_048_576).toFixed(1)} MB`;
}

export function fileErrorText(error: unknown): string {
  return errorText(error, "Could not open that file");
}
