/** The addresses of a recipient field: pieces between "," and ";", trimmed, those holding "@", in order. */
export function parseRecipients(field: string): string[] {
  return field
    .split(/[,;]/)
    .map((piece) => piece.trim())
    .filter((piece) => piece.includes("@"));
}
