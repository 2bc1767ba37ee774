import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import type { Payment } from "../../../core/contract/index.js";
import { buildPayment } from "../../../core/contract/fixtures/index.js";
import { formatMoney } from "../../../core/money/index.js";
import { useNavigationStore } from "../../../core/stores/index.js";
import { ReferencePaymentCard } from "./ReferencePaymentCard.js";

afterEach(cleanup);

const buttons = () => [...document.querySelectorAll(".payments-card-actions button")].map((b) => b.textContent);
const reviewLines = () => [...document.querySelectorAll(".payments-card-review")].map((line) => line.textContent);

type Case = [string, Partial<Payment>, { head: string; buttons: string[]; review: string[] }];

const mismatch: Partial<Payment> = { checkOutcome: "MISMATCH", confirmed: true, actions: ["send"] };

test.each<Case>([
  [
    "an unconfirmed payment that may be sent",
    { counterpartyName: "Hotel Mar", actions: ["confirm", "send"] },
    { head: "Hotel Mar", buttons: ["Confirm amount", "Send to Finance", "Open payment"], review: ["Zarim read this amount. Confirm it before sending it on."] },
  ],
  [
    "a mismatch without the contracted amount, and no counterparty",
    { ...mismatch, counterpartyName: null, title: "Ferry tickets", differenceMinor: -1250 },
    { head: "Ferry tickets", buttons: ["Send anyway", "Review", "Open payment"], review: ["Does not match the contract"] },
  ],
  [
    "a mismatch below the contract",
    { ...mismatch, expectedAmountMinor: 100_000, differenceMinor: -1250 },
    { head: "Hotel Mar", buttons: ["Send anyway", "Review", "Open payment"], review: [`${formatMoney(1250, "EUR")} below the contracted amount`] },
  ],
  [
    "a mismatch above the contract, with a question from a department without a name",
    { ...mismatch, actions: [], expectedAmountMinor: 100_000, differenceMinor: 500, infoRequest: "Which invoice?" },
    { head: "Hotel Mar", buttons: ["Review", "Open payment"], review: [`${formatMoney(500, "EUR")} above the contracted amount`, "Finance asked: Which invoice?"] },
  ],
  [
    "a question from a named department",
    { confirmed: true, actions: [], infoRequest: "PO number?", assignedDepartmentName: "Accounts" },
    { head: "Hotel Mar", buttons: ["Open payment"], review: ["Accounts asked: PO number?"] },
  ],
])("%s", (_case, change, expected) => {
  render(<ReferencePaymentCard payment={buildPayment(change)} onSend={() => {}} />);
  expect(document.querySelector(".payments-card-head strong")?.textContent).toBe(expected.head);
  expect(buttons()).toEqual(expected.buttons);
  expect(reviewLines()).toEqual(expected.review);
  expect(document.querySelector(".payments-card")?.classList.contains("is-review")).toBe(change.checkOutcome === "MISMATCH");
});

test("a passed check, the due line and the sent line", () => {
  const payment = buildPayment({
    checkOutcome: "PASSED", dueSource: "CONTRACT_TERMS", overdue: true, dueInDays: -2, status: "SENT", assignedDepartmentName: "Accounts",
    confirmed: true, actions: [], sentAt: "2025-03-10T14:05:00Z", sentByName: null, installmentLabel: "2 of 3",
  });
  render(<ReferencePaymentCard payment={payment} />);
  expect(document.querySelector(".payments-card-checks")?.textContent).toBe(" Contract checkedDue date from the contract terms");
  expect(document.querySelector(".payments-due.is-bad")?.textContent).toBe("2 days overdue");
  expect(document.querySelector(".set-badge.tone-info")?.textContent).toBe("With Accounts");
  expect(screen.getByText("2 of 3")).toBeTruthy();
  const when = new Date(payment.sentAt as string).toLocaleString(undefined, { day: "numeric", month: "short", hour: "2-digit", minute: "2-digit" });
  expect(document.querySelector(".payments-card-sent")?.textContent).toBe(`Sent by someone · ${when}`);
});

test("without a send dialog nothing offers sending; Review and Open payment open the payment", () => {
  const openPayment = vi.spyOn(useNavigationStore.getState(), "openPayment");
  useNavigationStore.setState({ openPayment });
  const payment = buildPayment(mismatch);
  render(<ReferencePaymentCard payment={payment} />);
  expect(buttons()).toEqual(["Review", "Open payment"]);
  fireEvent.click(screen.getByText("Review"));
  fireEvent.click(screen.getByText("Open payment"));
  expect(openPayment.mock.calls).toEqual([[payment.id], [payment.id]]);
});
