import DOMPurify from "dompurify";
import { useRead } from "../../shell/useRead.js";

/**
 * The signature HTML answered per mailbox and kind of message, kept for the page's lifetime so
 * that a pair already seen costs no request; failures are not kept.
 */
export const signatureCache = new Map<string, string | null>();

/** Drops what the cache holds, after the signatures were changed, so the next compose asks again. */
export function forgetSignatures(): void {
  signatureCache.clear();
}

const htmlOf = (record: Record<string, unknown>): string | null =>
  typeof record.html === "string" && record.html !== "" ? record.html : null;

/** The signature HTML for the mailbox and kind of message; null while unknown, failed or absent. */
export function useSignatureHtml(mailboxId: string, reply: boolean): string | null {
  const key = mailboxId ? `${mailboxId}:${reply}` : "";
  // Each answer carries its key, so another mailbox's signature never shows; a failure is not kept.
  const answer = useRead(
    async (api) => {
      if (!key || signatureCache.has(key)) return null;
      const html = htmlOf(await api.resolveSignature(mailboxId, reply));
      signatureCache.set(key, html);
      return { key, html };
    },
    [key],
    { failure: { empty: null } },
  ).data;
  if (!key) return null;
  if (signatureCache.has(key)) return signatureCache.get(key) ?? null;
  return answer?.key === key ? answer.html : null;
}

// A signature is drawn inside the product's own page, so it never places itself outside its
// box: only static and relative positions stay, and no stacking order. Its own purifier, so that
// the mail reader's keeps its profile.
const signaturePurifier = DOMPurify();
const KEPT_POSITIONS = new Set(["", "static", "relative"]);
signaturePurifier.addHook("afterSanitizeAttributes", (node) => {
  if (!(node instanceof HTMLElement) || !node.hasAttribute("style")) return;
  if (!KEPT_POSITIONS.has(node.style.position.trim().toLowerCase())) node.style.removeProperty("position");
  node.style.removeProperty("z-index");
  if (node.style.length === 0) node.removeAttribute("style");
});

/** Signature HTML fit to draw inside the page: no scripts, handlers, page-wide styles or positions of its own. */
export function sanitizeSignatureHtml(html: string): string {
  return signaturePurifier.sanitize(html, { FORBID_TAGS: ["style", "form"] });
}
