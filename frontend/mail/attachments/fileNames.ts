import type { Attachment } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import type { IconName } from "../../styles/icons/iconSet.js";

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
