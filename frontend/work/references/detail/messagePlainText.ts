import type { MessageDetail } from "../../../core/contract/index.js";

type Body = Pick<MessageDetail, "bodyText" | "bodyHtml" | "snippet">;

/** The text of a message for a plain reading pane; HTML is reduced to its text, never drawn. */
export function messagePlainText(detail: Body | null | undefined): string {
  if (!detail) return "";
  if (detail.bodyText) return detail.bodyText.trim();
  if (detail.bodyHtml)
    return detail.bodyHtml
      .replace(/<style[\s\S]*?<\/style\s*>/gi, " ")
      .replace(/<script[\s\S]*?<\/script\s*>/gi, " ")
      .replace(/<br\s*\/?>/gi, "\n")
      .replace(/<\/p\s*>/gi, "\n\n")
      .replace(/<[^>]*>/g, "")
      .replace(/&nbsp;/g, " ")
      .replace(/&amp;/g, "&")
      .replace(/&lt;/g, "<")
      .replace(/&gt;/g, ">")
      .replace(/\n{3,}/g, "\n\n")
      .trim();
  return detail.snippet ?? "";
}
