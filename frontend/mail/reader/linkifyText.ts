export type TextPiece = { kind: "text"; text: string } | { kind: "link"; text: string; href: string };

// At each position a web address is tried first, then a www address, then a mail address.
const RUNS = /(https?:\/\/[^\s<>()[\]{}"']+)|(www\.[^\s<>()[\]{}"']+)|([^\s<>()[\]{}"',;:]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})/gi;
const TRAILING = /[.,;:!?)\]}>'"]+$/;

/** The text cut into plain pieces and links to web and mail addresses. */
export function linkifyText(text: string): TextPiece[] {
  const pieces: TextPiece[] = [];
  let plain = "";
  let at = 0;
  for (const match of text.matchAll(RUNS)) {
    const [whole, web, www] = match;
    // Every kind ends in a character that is not trimmed, so the run is never empty.
    const run = whole.replace(TRAILING, "");
    plain += text.slice(at, match.index);
    at = match.index + whole.length;
    if (plain) pieces.push({ kind: "text", text: plain });
    const href = web ? run : www ? `https://${run}` : `mailto:${run}`;
    pieces.push({ kind: "link", text: run, href });
    plain = whole.slice(run.length);
  }
  plain += text.slice(at);
  if (plain) pieces.push({ kind: "text", text: plain });
  return pieces;
}
