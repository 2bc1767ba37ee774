import { toBase64 } from "../../core/base64.js";
import type { SendAttachment } from "../../core/contract/index.js";

/** One outgoing attachment, its whole content in standard Base64. */
export type OutgoingAttachment = SendAttachment;

/** Above this many estimated bytes the dialog warns; it never blocks sending. */
export const ATTACHMENT_WARNING_BYTES = 20 * 1024 * 1024;

/** The bytes the Base64 texts stand for, rounded per attachment. */
export function estimatedBytes(attachments: readonly OutgoingAttachment[]): number {
  return attachments.reduce((sum, attachment) => sum + Math.round((attachment.contentBase64.length * 3) / 4), 0);
}

export async function attachmentFromFile(file: File): Promise<OutgoingAttachment> {
  return {
    filename: file.name,
    mimeType: file.type || "application/octet-stream",
    contentBase64: toBase64(await file.arrayBuffer()),
  };
}
