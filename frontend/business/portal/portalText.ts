import { clientPortalDomain } from "../../core/backend/index.js";
import type { FinanceDocument, Payment, PortalOverview, PortalPreview, Reference } from "../../core/contract/index.js";
import { formatPlainMoney } from "../../core/money/index.js";
import { counted } from "../../shell/counted.js";

// The texts of the client portal page that are built from the overview and the object lists.

/** Parts joined by a spaced middle dot, empty parts left out. */
const joined = (parts: readonly (string | null | undefined)[]): string => parts.filter((part) => !!part).join(" · ");

/** The host name a portal gets under the service's portal domain. */
export const portalHost = (slug: string): string => `${slug}.${clientPortalDomain}`;

/** The address clients open: the address word as typed, or a placeholder word while there is none. */
export const portalAddress = (slug: string): string => `https://${portalHost(slug === "" ? "yourname" : slug)}`;

/** Companies, active logins and shares of the portal, for the status section. */
export function portalSummary(overview: PortalOverview): string {
  const logins = overview.accounts.filter((account) => account.status === "ACTIVE").length;
  return [
    counted(overview.relationships.length, "client company", "client companies"),
    counted(logins, "portal user", "portal users"),
    counted(overview.shares.length, "shared object", "shared objects"),
  ].join(" · ");
}

/** The kind of a shared object as the shares table names it: "FINANCIAL_DOCUMENT" reads "financial document". */
export const shareKindText = (targetKind: string): string => targetKind.replaceAll("_", " ").toLowerCase();

export const referenceLabel = (reference: Pick<Reference, "code" | "title">): string => joined([reference.code, reference.title]);

export const financeDocumentLabel = (document: Pick<FinanceDocument, "docType" | "documentNumber" | "supplierName">): string =>
  joined([document.docType === "UNCLASSIFIED" ? "Document" : document.docType.toLowerCase(), document.documentNumber, document.supplierName]);

export const paymentLabel = (payment: Pick<Payment, "counterpartyName" | "title" | "documentNumber" | "amountMinor" | "currency">): string =>
  joined([payment.counterpartyName || payment.title, payment.documentNumber, formatPlainMoney(payment.amountMinor, payment.currency)]);

/**
 * What a section label's field sends when it loses focus: the trimmed text, null for an empty
 * one, or undefined when that equals the label the section has now.
 */
export function renamedLabel(typed: string, displayName: string | null | undefined): string | null | undefined {
  const next = typed.trim() === "" ? null : typed.trim();
  return next === (displayName ?? null) ? undefined : next;
}

type Preview = PortalPreview;

/** The three headings of the preview, counted as the client would see them. */
export const previewHeadings = (preview: Preview) => ({
  references: `They see ${counted(preview.references.length, "shared item", "shared items")} of work`,
  documents: counted(preview.documents.length, "document", "documents"),
  amounts: counted(preview.amounts.length, "amount", "amounts"),
});

/** The rest of a previewed reference's line after its code and title. */
export function previewReferenceTail(reference: Preview["references"][number]): string {
  const state = reference.state ? ` · ${reference.state}` : " · status hidden";
  return `${state}${reference.startsOn ? ` · ${reference.startsOn}` : ""}`;
}

export function previewAmountLine(amount: Preview["amounts"][number]): string {
  const parts = [amount.number || "Amount", amount.status];
  if (amount.amountMinor !== null && amount.amountMinor !== undefined) parts.push(formatPlainMoney(amount.amountMinor, amount.currency ?? ""));
  return parts.join(" · ");
}
