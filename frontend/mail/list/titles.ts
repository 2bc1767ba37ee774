// Titles of work made from a message.

const replyPrefixes = /^(?:(?:re|fwd|fw|rv)\s*:\s*)+/i;

/** A new reference's title: the subject without its leading reply and forward prefixes, 140 characters at most. */
export function referenceTitle(subject: string): string {
  return subject.replace(replyPrefixes, "").slice(0, 140);
}

/** A to-do's title: the first 200 characters of the text, or "Follow up" for an empty text. */
export function todoTitle(text: string): string {
  return (text || "Follow up").slice(0, 200);
}
