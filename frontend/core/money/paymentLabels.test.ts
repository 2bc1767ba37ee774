import { expect, test, vi } from "vitest";
import type { Payment } from "../contract";
import * as labels from "./paymentLabels";

const day = (year: number, month: number, date: number) =>
  new Intl.DateTimeFormat(undefined, { day: "numeric", month: "short" }).format(new Date(year, month - 1, date));

type Due = Pick<Payment, "status" | "dueDate" | "dueInDays">;

test.each<[string, Due, string | null]>([
  ["no due date", { status: "PENDING", dueDate: null, dueInDays: null }, null],
  ["paid after the date", { status: "PAID", dueDate: "2025-03-05", dueInDays: -9 }, `Was due ${day(2025, 3, 5)}`],
  ["cancelled", { status: "CANCELLED", dueDate: "2025-03-05", dueInDays: 0 }, `Was due ${day(2025, 3, 5)}`],
  ["one day overdue", { status: "APPROVED", dueDate: "2025-03-13", dueInDays: -1 }, "1 day overdue"],
  ["three days overdue", { status: "SENT", dueDate: "2025-03-11", dueInDays: -3 }, "3 days overdue"],
  ["due today", { status: "PENDING", dueDate: "2025-03-14", dueInDays: 0 }, "Due today"],
  ["no day count", { status: "PENDING", dueDate: "2025-03-01", dueInDays: null }, `Due ${day(2025, 3, 1)}`],
  ["in the future", { status: "PENDING", dueDate: "2025-04-01", dueInDays: 18 }, `Due ${day(2025, 4, 1)}`],
])("due line: %s", (_case, payment, line) => {
  expect(labels.paymentDueLabel(payment)).toBe(line);
});

test.each<[Pick<Payment, "status" | "assignedDepartmentName">, string, string]>([
  [{ status: "SENT", assignedDepartmentName: "Finance" }, "With Finance", "info"],
  [{ status: "SENT", assignedDepartmentName: null }, "Sent", "info"],
  [{ status: "REJECTED", assignedDepartmentName: "Finance" }, "Declined", "bad"],
  [{ status: "ON_HOLD" as Payment["status"], assignedDepartmentName: null }, "ON_HOLD", "neutral"],
  [{ status: "toString" as Payment["status"], assignedDepartmentName: null }, "toString", "neutral"],
])("status %j reads %j in tone %s", (payment, label, tone) => {
  expect(labels.paymentStatusLabel(payment)).toBe(label);
  expect(labels.paymentStatusTone(payment.status)).toBe(tone);
});

test("kinds and directions outside the known lists read generically", () => {
  expect(["EXPENSE", "OTHER", "GIFT"].map(labels.paymentKindLabel)).toEqual(["Expense claim", "Payment", "Payment"]);
  expect(["OUT", "IN", "SIDEWAYS"].map(labels.paymentDirectionLabel)).toEqual(["Money out", "Money in", "Money in"]);
});

test("today is the UTC date, whatever the local one", () => {
  vi.useFakeTimers({ now: new Date("2025-03-15T02:30:00Z") });
  try {
    expect(labels.todayIsoDate()).toBe("2025-03-15");
  } finally {
    vi.useRealTimers();
  }
});
