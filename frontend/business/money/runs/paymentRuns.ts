import type { BatchCandidate, BatchCandidates } from "../../../core/contract/index.js";
import { formatCurrencyMoney, todayIsoDate } from "../../../core/money/index.js";

/** The columns a bank file can carry, in their order; the first six are chosen at first. */
export const bankFileColumns = [
  { key: "reference", label: "Reference", chosen: true },
  { key: "payee", label: "Payee", chosen: true },
  { key: "document_number", label: "Document", chosen: true },
  { key: "amount", label: "Amount", chosen: true },
  { key: "currency", label: "Currency", chosen: true },
  { key: "due_date", label: "Due date", chosen: true },
  { key: "requested_payment_date", label: "Requested date", chosen: false },
  { key: "method", label: "Method", chosen: false },
  { key: "note", label: "Note", chosen: false },
  { key: "iban", label: "IBAN", chosen: false },
] as const;

export type BankFileColumn = (typeof bankFileColumns)[number]["key"];

export const initialColumns = (): Set<BankFileColumn> => new Set(bankFileColumns.filter((column) => column.chosen).map((column) => column.key));

/** The chosen keys in the table's order. */
export const orderedColumns = (chosen: ReadonlySet<BankFileColumn>): BankFileColumn[] =>
  bankFileColumns.filter((column) => chosen.has(column.key)).map((column) => column.key);

/** A run's name when the user gives none, dated with today's UTC date at the moment it is made. */
export const defaultRunName = (): string => `Supplier payments ${todayIsoDate()}`;

const FILE_NAME_LENGTH = 60;

/** The bank file's name without ".csv": the run's name in lower-case ASCII words joined by hyphens. */
export function runFileName(name: string): string {
  const words = name
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-/, "")
    .replace(/-$/, "");
  return words.slice(0, FILE_NAME_LENGTH) || "payment-batch";
}

/** The sums of the selected candidates per currency, currencies in the order they first occur. */
export function selectionTotals(selected: readonly BatchCandidate[]): string {
  const sums = new Map<string, number>();
  for (const candidate of selected) sums.set(candidate.currency, (sums.get(candidate.currency) ?? 0) + candidate.amountMinor);
  return sums.size === 0 ? "nothing" : [...sums].map(([currency, amount]) => formatCurrencyMoney(amount, currency)).join(" + ");
}

const optionalColumns: ReadonlySet<string> = new Set(bankFileColumns.filter((column) => !column.chosen).map((column) => column.key));

/**
 * The warnings that concern the file as chosen: one about a column the file may leave out (its
 * field is that column's key) counts only while the column is chosen, so a row reads complete
 * exactly when it fills every chosen column.
 */
export const shownWarnings = (candidate: BatchCandidate, chosen: ReadonlySet<string>): BatchCandidate["warnings"] =>
  candidate.warnings.filter((warning) => !optionalColumns.has(warning.field) || chosen.has(warning.field));

export const isBlocked = (candidate: BatchCandidate): boolean => candidate.blocked === true || candidate.warnings.some((warning) => warning.blocking);

/** What a candidate is for: its title, or the reference a server names instead. */
export const candidateTitle = (candidate: BatchCandidate): string => candidate.title ?? candidate.reference ?? "";

/** How many candidates cannot be paid as they stand: the server's count, else the blocked ones counted. */
export const blockedCount = (candidates: BatchCandidates): number => candidates.blocked ?? candidates.items.filter(isBlocked).length;

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

export const createdText = (name: string, itemCount: number) => `${name} created with ${plural(itemCount, "item")}.`;

export const paidText = (paid: number, closed: boolean) => `${plural(paid, "payment")} marked paid${closed ? ". The batch is closed." : "."}`;

export const itemCountText = (count: number) => plural(count, "item");
