import type { Mailbox } from "../core/contract/index.js";

const replyPrefixes = /^\s*(?:(?:re|fwd?|rv)\s*:\s*)+/i;

/** The subject without its leading reply and forward prefixes ("Re: Fwd: "), in any case. */
export const stripReplyPrefixes = (subject: string): string => subject.replace(replyPrefixes, "");

/** A mailbox's short name: its display name, else its address up to the first at sign. */
export function mailboxShortName(mailbox: Pick<Mailbox, "displayName" | "address">): string {
  return mailbox.displayName || mailbox.address.split("@")[0] || mailbox.address;
}
