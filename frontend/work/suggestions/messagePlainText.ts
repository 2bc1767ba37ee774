import type { MessageDetail } from "../../core/contract/index.js";

/** HTML as plain text: no style or script, line breaks kept, every tag dropped, a few entities decoded. */
function htmlToText(html: string): string {
  return html
    .replace(/<(style|script)\b[^>]*>[\s\S]*?<\/\1\s*>/gi, "")
    .replace(/<br\b[^>]*>/gi, "\n")
    .replace(/<\/p\s*>/gi, "\n\n")
    .replace(/<[^>]*>/g, "")
    .replace(/&nbsp;/g, " ")
    .replace(/&lt;/g, "<")
    .replace(/&gt;/g, ">")
    .replace(/&amp;/g, "&")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}

/** A message's body as plain text: the text body, else the HTML body as text, else the snippet; HTML is never drawn. */
export function messagePlainText(message: Pick<MessageDetail, "bodyText" | "bodyHtml" | "snippet"> | null | undefined): string {
  if (!message) return "";
  const text = message.bodyText?.trim();
  if (text) return text;
  if (message.bodyHtml) return htmlToText(message.bodyHtml);
  return message.snippet ?? "";
}
