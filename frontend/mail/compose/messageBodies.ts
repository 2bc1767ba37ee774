import type { MessageDetail } from "../../core/contract/index.js";
import { formatDateTime } from "../../shell/dates.js";

// The two bodies of an outgoing message and the quote of the message replied to. Pure: the
// same inputs give the same bodies, but for the locale's date format in the attribution.

export type QuotedMessage = Pick<MessageDetail, "fromName" | "fromAddress" | "sentAt" | "bodyText" | "bodyHtml">;

export interface ReplyQuote {
  text: string;
  html: string;
}

export interface MessageBodies {
  bodyText: string;
  bodyHtml: string;
}

const SEPARATOR = '<hr class="pelu-sep" />';

export function escapeHtml(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

const entities: Readonly<Record<string, string>> = { nbsp: " ", amp: "&", lt: "<", gt: ">" };

/** Readable text of an HTML body: line breaks where blocks end, tags gone; empty for empty input. */
export function htmlToText(html: string): string {
  return html
    .replace(/<style\b[\s\S]*?<\/style\s*>/gi, " ")
    .replace(/<br\s*\/?\s*>\s*/gi, "\n")
    .replace(/<\/(?:p|div|tr|li|h[1-6])\s*>/gi, "\n")
    .replace(/<[^>]*>/g, "")
    .replace(/&(nbsp|amp|lt|gt);/g, (_whole, name: string) => entities[name] ?? "")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}

export function buildReplyQuote(message: QuotedMessage): ReplyQuote {
  const name = message.fromName || message.fromAddress || "them";
  const attribution = `On ${formatDateTime(message.sentAt)}, ${name} wrote:`;
  const quoted = message.bodyText || (message.bodyHtml ? htmlToText(message.bodyHtml) : "");
  const text = [attribution, ...quoted.split("\n").map((line) => `> ${line}`)].join("\n");
  const inner = message.bodyHtml || `<pre>${escapeHtml(quoted)}</pre>`;
  const html = `<p class="pelu-quote-attribution">${escapeHtml(attribution)}</p><blockquote class="pelu-quote">${inner}</blockquote>`;
  return { text, html };
}

/** The typed text as paragraphs: blank lines part them, single line feeds become breaks. */
function paragraphs(typed: string): string {
  return typed
    .split(/\n{2,}/)
    .map((piece) => `<p>${escapeHtml(piece).replace(/\n/g, "<br />")}</p>`)
    .join("");
}

/** Joins what was typed, the signature and the quote; the typed text is taken as it is. */
export function buildMessageBodies(typed: string, signatureHtml: string | null, quote: ReplyQuote | null): MessageBodies {
  const signatureText = signatureHtml ? htmlToText(signatureHtml) : "";
  const textParts = [typed, signatureText && `--\n${signatureText}`, quote?.text ?? ""];
  const htmlParts = [paragraphs(typed), signatureHtml ?? "", quote?.html ?? ""];
  return {
    bodyText: textParts.filter((part) => part !== "").join("\n\n"),
    bodyHtml: htmlParts.filter((part) => part !== "").join(SEPARATOR),
  };
}
