import type { DocumentTemplate, StoredFile } from "../../core/contract/index.js";
import { STORED_FILE_DRAG } from "../../core/desktop/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { counted } from "../../shell/counted.js";

export interface LibraryCategory {
  id: string;
  label: string;
  icon: IconName;
  blurb: string;
}

/** The document categories in the order their cards show. */
export const libraryCategories: readonly LibraryCategory[] = [
  { id: "vouchers", label: "Vouchers", icon: "file", blurb: "Confirmations and vouchers" },
  { id: "contracts", label: "Contracts", icon: "lock", blurb: "Agreements and legal documents" },
  { id: "invoicing", label: "Invoicing", icon: "euro", blurb: "Invoices and receipts" },
  { id: "rates", label: "Rates", icon: "hash", blurb: "Price lists and tariffs" },
  { id: "templates", label: "Templates", icon: "checkSquare", blurb: "Reusable documents" },
  { id: "images", label: "Images", icon: "file", blurb: "Photos and scans" },
  { id: "other", label: "Other", icon: "file", blurb: "Everything else" },
];

export const categoryLabel = (id: string): string => libraryCategories.find((c) => c.id === id)?.label ?? id;

/** A PDF by its media type, or by a name ending in ".pdf" in any letter case. */
export const isPdfDocument = (file: { mimeType?: string; type?: string; filename?: string; name?: string }): boolean =>
  (file.mimeType ?? file.type) === "application/pdf" || /\.pdf$/i.test(file.filename ?? file.name ?? "");

/** The text after the last dot, lower-cased, when it has 1 to 4 characters; else "file". */
export function nameBadge(filename: string): string {
  const dot = filename.lastIndexOf(".");
  const extension = dot >= 0 ? filename.slice(dot + 1).toLowerCase() : "";
  return extension.length >= 1 && extension.length <= 4 ? extension : "file";
}

/** The forms: overlay templates laid over a stored PDF. */
export const formsOf = (templates: readonly DocumentTemplate[]): DocumentTemplate[] => templates.filter((t) => t.kind === "PDF_OVERLAY" && t.pdfFileId);

/** "4 boxes", and " · 2 saved list" when boxes belong to saved sets. */
export function formSummary(form: DocumentTemplate): string {
  const groups = new Set(form.fields.flatMap((f) => (f.presetGroup ? [f.presetGroup] : [])));
  return `${counted(form.fields.length, "box", "boxes")}${groups.size > 0 ? ` · ${groups.size} saved list` : ""}`;
}

/** The chosen files split into the PDFs to upload and the message about the rest; null when all are PDFs. */
export function pdfsOnly<F extends { name: string; type: string }>(files: readonly F[]): { pdfs: F[]; message: string | null } {
  const pdfs = files.filter((f) => isPdfDocument(f));
  const others = files.filter((f) => !isPdfDocument(f));
  if (others.length === 0) return { pdfs, message: null };
  if (pdfs.length === 0) return { pdfs, message: "Documents have to be PDFs. Save the file as a PDF and add it again." };
  return { pdfs, message: `Skipped ${others.map((f) => f.name).join(", ")} — documents have to be PDFs.` };
}

/** The name the rename prompt starts from: the file name less a final ".pdf" in any case. */
export const renameStart = (filename: string): string => filename.replace(/\.pdf$/i, "");

/** The new name to send, or null when the answer changes nothing. */
export function renamedTo(filename: string, answer: string | null): string | null {
  const trimmed = answer?.trim() ?? "";
  return trimmed === "" || trimmed === renameStart(filename).trim() ? null : trimmed;
}

export const deleteQuestion = (filename: string): string =>
  `Delete "${filename}"?\n\nIt is removed from Zarim and from storage. This cannot be undone.`;

/** How long a download address is taken as good; pre-signed addresses expire within minutes. */
export const ADDRESS_FRESH_MS = 2 * 60 * 1000;

export interface HeldAddress {
  url: string;
  fetchedAt: number;
}

export const isFresh = (held: HeldAddress | undefined, now: number): held is HeldAddress => held !== undefined && now - held.fetchedAt < ADDRESS_FRESH_MS;

/** What a row dragged out carries: the stored file for compose, and the address for the desktop when one is held. */
export function dragData(file: StoredFile, address: string | null): [string, string][] {
  const data: [string, string][] = [[STORED_FILE_DRAG, JSON.stringify({ fileId: file.id, filename: file.filename, mimeType: file.mimeType })]];
  if (address) data.push(["DownloadURL", `${file.mimeType || "application/octet-stream"}:${file.filename}:${address}`]);
  return data;
}

/** The divider between the library and the detail pane beside it, as wide as its track in the sheet. */
export const DETAIL_DIVIDER_PX = 5;

/**
 * How many columns of category cards, each at least `least` wide with `gap` between them, fit a
 * row `width` wide once `taken` of it goes to a detail pane opening beside it (0 when the pane is
 * open already, or opens below the library). Always at least one.
 */
export function cardColumns(width: number, taken: number, least: number, gap: number): number {
  return Math.max(1, Math.floor((width - taken + gap) / (least + gap)));
}
