/** Cuts a text into parts of at most `limit` UTF-16 units, never inside a code point. */
export function splitForStorage(text: string, limit: number): string[] {
  const parts: string[] = [];
  let current = "";
  for (const codePoint of text) {
    if (current.length + codePoint.length > limit) {
      parts.push(current);
      current = "";
    }
    current += codePoint;
  }
  if (current !== "" || parts.length === 0) parts.push(current);
  return parts;
}
