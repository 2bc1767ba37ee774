/** One line of plain text from HTML; null for an empty input. Entities other than &nbsp; stay. */
export function htmlToText(html: string): string | null {
  if (!html) return null;
  return html
    .replace(/<style\b[^>]*>[\s\S]*?<\/style\s*>/gi, " ")
    .replace(/<[^>]*>/g, " ")
    .replaceAll("&nbsp;", " ")
    .replace(/\s+/g, " ")
    .trim();
}
