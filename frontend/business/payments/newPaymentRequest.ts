import type { CreatePaymentRequest, PaymentDirection, PaymentKind } from "../../core/contract/index.js";

/** One line of the grid of several payments. */
export interface PaymentDraftRow {
  key: number;
  payee: string;
  title: string;
  amount: string;
  documentNumber: string;
  /** Year-month-day, or empty. */
  dueDate: string;
}

// Shared by every dialog of the page; it only tells rows apart.
let lastRowKey = 0;

export function emptyPaymentRow(): PaymentDraftRow {
  lastRowKey += 1;
  return { key: lastRowKey, payee: "", title: "", amount: "", documentNumber: "", dueDate: "" };
}

/** What the rows share: chosen above the grid or held by the one-payment form. */
export interface PaymentDraftShared {
  direction: PaymentDirection;
  defaultKind?: PaymentKind;
  currency: string;
  referenceId: string | null;
  legalEntityId: string | null;
  costCentreId: string | null;
  note: string;
}

const orNull = (text: string) => text.trim() || null;

export function buildCreatePaymentRequest(
  shared: PaymentDraftShared,
  row: Omit<PaymentDraftRow, "key" | "amount">,
  amountMinor: number,
  taxMinor: number | null = null,
): CreatePaymentRequest {
  const tax = taxMinor !== null && taxMinor < amountMinor ? taxMinor : null;
  return {
    direction: shared.direction,
    kind: shared.defaultKind ?? (shared.direction === "OUT" ? "SUPPLIER" : "CLIENT"),
    title: row.title.trim() || row.payee.trim(),
    amountMinor,
    taxMinor: tax,
    subtotalMinor: tax === null ? null : amountMinor - tax,
    currency: shared.currency.toUpperCase(),
    counterpartyName: orNull(row.payee),
    counterpartyContactId: null,
    referenceId: shared.referenceId,
    legalEntityId: shared.legalEntityId,
    costCentreId: shared.costCentreId,
    dueDate: row.dueDate || null,
    documentNumber: orNull(row.documentNumber),
    note: orNull(shared.note),
  };
}
