import { PurchaseOrderDetail, type CreatePaymentRequest, type PurchaseOrderLine, type PurchaseOrderState } from "../../../core/contract/index.js";

/** The one step forward the editor offers from each state. */
export const forwardSteps: Readonly<Partial<Record<PurchaseOrderState, { label: string; next: PurchaseOrderState }>>> = {
  DRAFT: { label: "Request it", next: "REQUESTED" },
  REQUESTED: { label: "Approve", next: "APPROVED" },
  APPROVED: { label: "Mark ordered", next: "ORDERED" },
  ORDERED: { label: "Mark received", next: "RECEIVED" },
};

export const stateFilters: readonly [PurchaseOrderState | null, string][] = [
  [null, "All"],
  ["DRAFT", "Draft"],
  ["REQUESTED", "Requested"],
  ["APPROVED", "Approved"],
  ["ORDERED", "Ordered"],
  ["RECEIVED", "Received"],
];

/** A new order, or one whose content may still change. */
export const isEditable = (state: PurchaseOrderState | null): boolean => state === null || state === "DRAFT" || state === "REQUESTED";

export const isClosed = (state: PurchaseOrderState): boolean => state === "RECEIVED" || state === "CANCELLED";

export const emptyLine = (): PurchaseOrderLine => ({ description: "", quantity: 1, unitPriceMinor: 0 });

/** Quantity times unit price, rounded to whole hundredths with halves going up. */
export const lineAmount = (line: PurchaseOrderLine): number => Math.round(line.quantity * line.unitPriceMinor);

export const linesTotal = (lines: readonly PurchaseOrderLine[]): number => lines.reduce((sum, line) => sum + lineAmount(line), 0);

/** What the editor holds of an order besides its lines. */
export interface OrderFields {
  supplierContactId: string | null;
  referenceId: string | null;
  currency: string;
  expectedAt: string;
  notes: string;
}

/** The body of a save or a raise: the lines with a description, the notes trimmed. */
export function orderBody(fields: OrderFields, lines: readonly PurchaseOrderLine[]) {
  return {
    supplierContactId: fields.supplierContactId,
    referenceId: fields.referenceId,
    currency: fields.currency.toUpperCase().slice(0, 3),
    expectedAt: fields.expectedAt || null,
    notes: fields.notes.trim() || null,
    lines: lines
      .filter((line) => line.description.trim() !== "")
      .map((line) => ({ description: line.description.trim(), quantity: line.quantity, unitPriceMinor: line.unitPriceMinor })),
  };
}

/** The supplier payment a received order raises. */
export function payableOf(order: PurchaseOrderDetail, contacts: readonly { id: string; name: string }[]): CreatePaymentRequest {
  const contactName = contacts.find((contact) => contact.id === order.supplierContactId)?.name ?? null;
  const payee = contactName ?? order.supplier;
  return {
    direction: "OUT",
    kind: "SUPPLIER",
    title: `${order.number ?? "Purchase order"} — ${payee ?? "supplier"}`,
    amountMinor: order.totalMinor,
    currency: (order.currency ?? "EUR").toUpperCase(),
    counterpartyContactId: order.supplierContactId,
    counterpartyName: payee,
    referenceId: order.referenceId,
    documentNumber: order.number,
    // The day the goods were expected is the day the supplier is to be paid; without one the
    // payable goes undated.
    dueDate: order.expectedAt,
    note: `Received purchase order ${order.number ?? ""}`.trim(),
  };
}

/** What a payable lacks that every payment must have, as a sentence; null when nothing is missing. */
export function payableGaps(payable: CreatePaymentRequest): string | null {
  const gaps = [...(payable.amountMinor > 0 ? [] : ["an amount"]), ...(payable.currency.trim() ? [] : ["a currency"])];
  if (gaps.length === 0) return null;
  const listed = gaps.length === 1 ? gaps[0] : `${gaps.slice(0, -1).join(", ")} and ${gaps.at(-1)}`;
  return `The payable needs ${listed} before it can be raised.`;
}

/** The order a create answered with, when it answered the whole order and not only its id. */
export const createdOrder = (answer: { id: string }): PurchaseOrderDetail | null =>
  PurchaseOrderDetail.safeParse(answer).success ? (answer as PurchaseOrderDetail) : null;
