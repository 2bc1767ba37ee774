import type { CompanyWorkspace } from "../../core/contract/index.js";
import { formatMoney } from "../../core/money/index.js";
import { capitalise } from "../../shell/memberText.js";

// The words of a company's page, worked out from what the server answered.

export type CompanySection = "overview" | "contacts" | "work" | "money" | "documents" | "activity";
type MoneyRow = CompanyWorkspace["money"][number];

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

/** A typical reply time in words: "12 minutes", "2 hours", "3 days". */
export function formatReplyTime(seconds: number): string {
  if (seconds < 3600) return `${Math.max(1, Math.round(seconds / 60))} minutes`;
  if (seconds < 86_400) return `${Math.round(seconds / 3600)} hours`;
  return `${Math.round(seconds / 86_400)} days`;
}

/** The reply time and its tooltip, shown only for a supplier asked at least three times. */
export function replyFact(company: CompanyWorkspace): { text: string; title: string } | null {
  const { medianReplySeconds, asked, replied } = company.communication;
  if (!company.roles.includes("SUPPLIER") || medianReplySeconds === null || asked < 3) return null;
  return {
    text: `Replies in about ${formatReplyTime(medianReplySeconds)}`,
    title: `Median over ${asked} messages in the last six months; ${replied} answered.`,
  };
}

export const activeJobs = (company: CompanyWorkspace): number => company.references.filter((reference) => reference.state === "ACTIVE").length;
export const activeJobsText = (count: number): string => `${plural(count, "active job")}`;

/** The open amount of one money row and which way it is owed. */
export const owedText = (row: MoneyRow): string => `${formatMoney(row.openMinor, row.currency)} ${row.direction === "OUT" ? "we owe them" : "they owe us"}`;
export const overdueText = (row: MoneyRow): string => `${formatMoney(row.overdueMinor, row.currency)} overdue`;
export const paymentsText = (row: MoneyRow): string => `${plural(row.count, "payment")} · ${formatMoney(row.settledMinor, row.currency)} settled to date`;

/** The sections a company's page offers, with their tab labels; Overview and Contacts always. */
export function companySections(company: CompanyWorkspace): { key: CompanySection; label: string }[] {
  return [
    { key: "overview" as const, label: "Overview", shown: true },
    { key: "contacts" as const, label: `Contacts (${company.contacts.length})`, shown: true },
    { key: "work" as const, label: `Work (${company.references.length})`, shown: company.references.length > 0 },
    { key: "money" as const, label: "Money", shown: company.money.length > 0 },
    { key: "documents" as const, label: `Documents (${company.documents.length})`, shown: company.documents.length > 0 },
    { key: "activity" as const, label: "Activity", shown: company.activity.length > 0 },
  ]
    .filter((section) => section.shown)
    .map(({ key, label }) => ({ key, label }));
}

export const docTypeWord = (docType: string): string => (docType === "UNCLASSIFIED" ? "Document" : capitalise(docType));

/** A machine action name read as words: "payment.approval_requested" → "payment approval requested". */
export const actionWords = (action: string): string => action.replace(/[._]/g, " ");

/** The texts present, joined by " · "; null when none is. */
export function presentJoined(texts: readonly (string | null | undefined)[]): string | null {
  const present = texts.filter((text): text is string => Boolean(text));
  return present.length ? present.join(" · ") : null;
}

/** Whether an address is one the system browser may open: http and https only. */
export function isWebAddress(url: string): boolean {
  try {
    const protocol = new URL(url).protocol;
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}
