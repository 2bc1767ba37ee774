import type { Payment, PaymentDirection, PaymentKind, PaymentStatus } from "../contract";

/** The style vocabulary of status badges. */
export type Tone = "ok" | "warn" | "bad" | "info" | "neutral";

const statusLabels: Record<Exclude<PaymentStatus, "SENT">, string> = {
  PENDING: "Pending",
  AWAITING_APPROVAL: "Waiting for approval",
  APPROVED: "Approved",
  EXPORTED: "In a payment run",
  PROCESSING: "Processing",
  NEEDS_INFO: "Needs information",
  BLOCKED: "Blocked",
  PAID: "Paid",
  REJECTED: "Declined",
  CANCELLED: "Cancelled",
};

const statusTones: Record<PaymentStatus, Tone> = {
  PENDING: "neutral",
  AWAITING_APPROVAL: "warn",
  APPROVED: "info",
  EXPORTED: "info",
  SENT: "info",
  PROCESSING: "info",
  NEEDS_INFO: "warn",
  BLOCKED: "bad",
  PAID: "ok",
  REJECTED: "bad",
  CANCELLED: "neutral",
};

const kindLabels: Record<Exclude<PaymentKind, "OTHER">, string> = {
  SUPPLIER: "Supplier payment",
  CLIENT: "Client payment",
  DEPOSIT: "Deposit",
  BALANCE: "Final balance",
  REFUND: "Refund",
  COMMISSION: "Commission",
  ADDITIONAL_SERVICE: "Additional service",
  EXPENSE: "Expense claim",
};

// Answers are not parsed, so a status or kind outside the known lists can arrive.
const known = <T extends string>(table: Record<T, unknown>, value: string): value is T => Object.hasOwn(table, value);

export function paymentStatusLabel(payment: Pick<Payment, "assignedDepartmentName"> & { status: string }): string {
  const { status, assignedDepartmentName } = payment;
  if (status === "SENT") return assignedDepartmentName ? `With ${assignedDepartmentName}` : "Sent";
  return known(statusLabels, status) ? statusLabels[status] : status;
}

export function paymentStatusTone(status: string): Tone {
  return known(statusTones, status) ? statusTones[status] : "neutral";
}

export function paymentKindLabel(kind: string): string {
  return known(kindLabels, kind) ? kindLabels[kind] : "Payment";
}

export function paymentDirectionLabel(direction: PaymentDirection | string): string {
  return direction === "OUT" ? "Money out" : "Money in";
}

const dayFormat = new Intl.DateTimeFormat(undefined, { day: "numeric", month: "short" });

/** A calendar date read at local midnight, as day and short month. */
function dayText(isoDate: string): string {
  const [year, month, day] = isoDate.split("-").map(Number);
  return dayFormat.format(new Date(year ?? NaN, (month ?? NaN) - 1, day));
}

/** The due line of a payment, or null without a due date. */
export function paymentDueLabel(payment: Pick<Payment, "status" | "dueDate" | "dueInDays">): string | null {
  const { status, dueDate, dueInDays } = payment;
  if (!dueDate) return null;
  const day = dayText(dueDate);
  if (status === "PAID" || status === "CANCELLED") return `Was due ${day}`;
  if (dueInDays !== null && dueInDays < 0) {
    const days = Math.abs(dueInDays);
    return `${days} day${days === 1 ? "" : "s"} overdue`;
  }
  return dueInDays === 0 ? "Due today" : `Due ${day}`;
}

/** Today in UTC as year-month-day; near midnight it can differ from the local date. */
export function todayIsoDate(): string {
  return new Date().toISOString().slice(0, 10);
}
