/** The subject of a reply: unchanged when it already starts with "re:" in any letter case. */
export function replySubject(subject: string): string {
  return /^re:/i.test(subject) ? subject : `Re: ${subject}`;
}
