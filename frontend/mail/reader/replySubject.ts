/** The subject of a reply: unchanged when it already starts with "re:" in any letter case. */
export function replySubject(subject: string): string {
  return /^re:/i.test(subject) ? subject : `Re: ${subject}`;
}

/** A new reference's title from a subject: leading reply and forward prefixes removed, at most 140 characters. */
export function referenceTitle(subject: string): string {
  return subject.replace(/^(?:(?:re|fwd?|rv)\s*:\s*)+/i, "").slice(0, 140);
}

/** A to-do's title from a subject or a selection: at most 200 characters. */
export function todoTitle(text: string): string {
  return text.slice(0, 200);
}
