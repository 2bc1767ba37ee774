import { describe, expect, it } from "vitest";
import { buildPayment } from "./fixtures";
import { CreatePaymentRequest, MarkPaidRequest, Payment, SendPaymentsRequest } from "./money";

const id = "00000000-0000-4000-8000-0000000000aa";

describe("CreatePaymentRequest", () => {
  const payment = { direction: "OUT", title: "Hotel deposit", amountMinor: 250_000, currency: "EUR" };

  it("creates a payment of kind OTHER when no kind is sent", () => {
    expect(CreatePaymentRequest.parse(payment).kind).toBe("OTHER");
  });

  it.each([
    ["an amount of 0", { amountMinor: 0 }, false],
    ["a fractional amount", { amountMinor: 12.5 }, false],
    ["a currency of two letters", { currency: "EU" }, false],
    ["a currency of four letters", { currency: "EURO" }, false],
    ["a tax of 0", { taxMinor: 0 }, true],
    ["a negative subtotal", { subtotalMinor: -1 }, false],
    ["an instalment share above 100", { installmentPercent: 100.5 }, false],
    ["an instalment share of 33.3", { installmentPercent: 33.3 }, true],
  ])("with %s: %s", (_name, change, ok) => {
    expect(CreatePaymentRequest.safeParse({ ...payment, ...change }).success).toBe(ok);
  });
});

describe("SendPaymentsRequest", () => {
  it("reads a missing acknowledgement as false", () => {
    expect(SendPaymentsRequest.parse({ paymentIds: [id] }).acknowledgeMismatch).toBe(false);
  });

  it.each([
    [0, false],
    [50, true],
    [51, false],
  ])("takes %i payments: %s", (count, ok) => {
    expect(SendPaymentsRequest.safeParse({ paymentIds: Array(count).fill(id) }).success).toBe(ok);
  });
});

describe("payment answers", () => {
  it("offers no action when the list is empty, and refuses an unknown one", () => {
    expect(Payment.parse(buildPayment({ actions: [] })).actions).toEqual([]);
    expect(Payment.safeParse({ ...buildPayment(), actions: ["pay_now"] }).success).toBe(false);
  });

  it("demands an amount above 0 when a paid amount is given", () => {
    expect(MarkPaidRequest.safeParse({ paidOn: "2025-03-14" }).success).toBe(true);
    expect(MarkPaidRequest.safeParse({ paidOn: "2025-03-14", amountMinor: 0 }).success).toBe(false);
  });
});
