/** An upper-case code as words: its first character as it is, the rest in lower case, underscores as spaces. */
export const capitalizeCode = (code: string): string => code.charAt(0) + code.slice(1).toLowerCase().replaceAll("_", " ");

const imageTypes = new Set(["png", "jpg", "jpeg", "gif", "webp"]);

/** The media type the preview opens a file as, from its name's extension. */
export function mimeTypeFromFilename(filename: string): string {
  const dot = filename.lastIndexOf(".");
  if (dot < 0) return "application/octet-stream";
  const extension = filename.slice(dot + 1).toLowerCase();
  if (extension === "pdf") return "application/pdf";
  if (imageTypes.has(extension)) return `image/${extension === "jpg" ? "jpeg" : extension}`;
  return "application/octet-stream";
}

export const documentTypeFilters = [
  ["", "All"],
  ["INVOICE", "Invoices"],
  ["PROFORMA", "Proformas"],
  ["UNCLASSIFIED", "Unclassified"],
] as const;

/** The query of a read: only the filters that are set. */
export function documentsQuery(docType: string, search: string, unlinked: boolean): Record<string, string | boolean> {
  const text = search.trim();
  return { ...(docType ? { docType } : {}), ...(text ? { search: text } : {}), ...(unlinked ? { unlinked: true } : {}) };
}
