import { parseFragment, type DefaultTreeAdapterTypes } from "parse5";

import type { MessageRecord, ThreadRecord } from "./records.js";

// Messages enter the world through here, where the list's snippet is made once from the start of
// the body; list requests then never read a body.

const snippetLength = 160;
/** Enough of any body for a snippet, however large the body is. */
const bodyPrefix = 64 * 1024;
const hidden = new Set(["head", "style", "script", "title", "template", "noscript"]);

type Node = DefaultTreeAdapterTypes.ChildNode | DefaultTreeAdapterTypes.DocumentFragment;

/** A thread nobody is replying in. */
export function newThread(id: string, assignedMembershipId: string | null = null): ThreadRecord {
  return { id, assignedMembershipId, replyingMembershipId: null, replyingAt: null };
}

/** A message as it is stored, with its snippet. */
export function storedMessage(message: Omit<MessageRecord, "snippet">): MessageRecord {
  return { ...message, snippet: snippetOf(message.bodyText, message.bodyHtml) };
}

export function snippetOf(bodyText: string | null, bodyHtml: string | null): string {
  const text = bodyText ?? (bodyHtml === null ? "" : visibleText(bodyHtml.slice(0, bodyPrefix)));
  return text.slice(0, bodyPrefix).replace(/\s+/g, " ").trim().slice(0, snippetLength);
}

// Walked with a stack of its own, not by recursion, so a body nested thousands deep (tables in
// tables, divs in divs) is read like any other.
function visibleText(html: string): string {
  const parts: string[] = [];
  const pending: Node[] = [parseFragment(html)];
  for (let node = pending.pop(); node !== undefined; node = pending.pop()) {
    if (node.nodeName === "#text" && "value" in node) parts.push(node.value);
    if ("tagName" in node && hidden.has(node.tagName.toLowerCase())) continue;
    if ("childNodes" in node) for (let i = node.childNodes.length - 1; i >= 0; i -= 1) pending.push(node.childNodes[i] as Node);
  }
  return parts.join(" ");
}

/** Newest first; sent moments are ISO texts, which order as they read. */
export function newestFirst(a: { sentAt: string }, b: { sentAt: string }): number {
  return a.sentAt < b.sentAt ? 1 : a.sentAt > b.sentAt ? -1 : 0;
}
