import { guardedText } from "@zarim/frontend/csv";

import type { PaymentRecord } from "../state/books.js";

// The bank file of a payment run: a CSV with the run's chosen columns, in a fixed order.

export const bankFileColumns = ["reference", "payee", "document_number", "amount", "currency", "due_date", "requested_payment_date", "method", "note", "iban"] as const;
export type BankFileColumn = (typeof bankFileColumns)[number];

/** The columns of a run that chose none. */
const fallbackColumns: readonly BankFileColumn[] = ["reference", "payee", "amount", "currency"];

const headings: Record<BankFileColumn, string> = {
  reference: "Reference",
  payee: "Payee",
  document_number: "Document",
  amount: "Amount",
  currency: "Currency",
  due_date: "Due date",
  requested_payment_date: "Requested date",
  method: "Method",
  note: "Note",
  iban: "IBAN",
};

function cellOf(payment: PaymentRecord, column: BankFileColumn): string {
  switch (column) {
    case "reference":
      return payment.title;
    case "payee":
      return payment.counterpartyName ?? "";
    case "document_number":
      return payment.documentNumber ?? "";
    case "amount":
      return (payment.amountMinor / 100).toFixed(2);
    case "currency":
      return payment.currency;
    case "due_date":
      return payment.dueDate ?? "";
    case "note":
      return payment.note ?? "";
    // The stand-in keeps no requested dates, methods or bank details.
    case "requested_payment_date":
    case "method":
    case "iban":
      return "";
  }
}

const quote = (text: string) => `"${text.replace(/"/g, '""')}"`;

export function bankFileText(payments: readonly PaymentRecord[], chosen: readonly BankFileColumn[]): string {
  const columns = chosen.length > 0 ? bankFileColumns.filter((column) => chosen.includes(column)) : fallbackColumns;
  const rows = payments.map((payment) => columns.map((column) => quote(column === "amount" ? cellOf(payment, column) : guardedText(cellOf(payment, column)))).join(","));
  return [columns.map((column) => headings[column]).join(","), ...rows].join("\r\n") + "\r\n";
}
