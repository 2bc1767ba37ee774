/** The badge of a file: what follows the name's last dot (the whole name without one), four letters, upper case. */
export function fileBadge(filename: string): string {
  const dot = filename.lastIndexOf(".");
  return (dot === -1 ? filename : filename.slice(dot + 1)).slice(0, 4).toUpperCase();
}

const matchedLabels: ReadonlyMap<string, string> = new Map([
  ["name", "name"],
  ["subject", "subject"],
  ["counterparty", "who it was with"],
]);

/** Where a search matched, in words; any match not on the name, subject or counterparty was inside the file. */
export const matchedOnLabel = (matchedOn: string | null | undefined): string =>
  matchedLabels.get(matchedOn ?? "") ?? "inside it";

/** Stored files whose text has not been read yet. */
export const unreadCount = (counts: Readonly<Record<string, number>>): number =>
  (counts.PENDING ?? 0) + (counts.RUNNING ?? 0) + (counts.OCR_REQUIRED ?? 0);
