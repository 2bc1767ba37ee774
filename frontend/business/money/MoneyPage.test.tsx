import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { announceChanges, apiClient } from "../../core/api/index.js";
import { formatWholeMoneyList } from "../../core/money/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { MoneyPage } from "./MoneyPage.js";

// The money area against the stand-in's books, which hold money in three currencies.
const rig = screenRig();
afterEach(cleanup);

const tabs = () => [...document.querySelectorAll(".money-tab")].map((tab) => tab.firstChild?.textContent);
const active = () => document.querySelector(".money-tab.is-active")?.firstChild?.textContent;

async function shown() {
  render(<MoneyPage />);
  await answered(rig, "the summary");
  return apiClient.financeOverview();
}

test("the summary lists what is owed per currency and its cards open their tabs", async () => {
  const finance = await shown();
  const owe = screen.getByText("We owe").closest(".kpi-card") as HTMLElement;
  const expected = formatWholeMoneyList(finance.currencies.map((c) => ({ currency: c.currency, amountMinor: c.payables.openMinor })));
  expect(within(owe).getByText(expected, { selector: ".kpi-value" }).textContent).toMatch(/^€[\d,]+ · [\d,]+ USD$/);
  expect(tabs()).toEqual(["Summary", "To pay", "To collect", "Invoices & proformas", "Expenses", "Decisions", "Payment runs", "Cash flow", "Settled"]);
  fireEvent.click(screen.getByText("Waiting for a decision").closest("button") as HTMLElement);
  await until(() => active() === "Decisions", "the decisions tab");
  expect(document.querySelector(".approval-list")).not.toBeNull();
});

test("a remembered tab that is not offered shows the summary until it is", async () => {
  const finance = await shown();
  const read = vi.spyOn(apiClient, "financeOverview").mockResolvedValue({ ...finance, upcoming: [] });
  act(() => useManagementStore.setState({ moneyTab: "cashflow" }));
  act(() => announceChanges(["payments/"]));
  await until(() => read.mock.calls.length > 0 && active() === "Summary", "the figures without a due date");
  read.mockResolvedValue(finance);
  act(() => announceChanges(["payments/"]));
  // The panel reads the figures itself once its tab is shown.
  await until(() => active() === "Cash flow" && screen.queryAllByRole("heading", { level: 2 }).length > 0, "the figures with due dates");
  expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual(expect.arrayContaining(["Cash flow (EUR)", "Cash flow (USD)"]));
});

test("the tab shown is brought into the strip's view, so a remembered tab at the far end is seen chosen", async () => {
  const brought: string[] = [];
  const spy = vi.spyOn(Element.prototype, "scrollIntoView").mockImplementation(function (this: Element) {
    brought.push(this.textContent ?? "");
  });
  act(() => useManagementStore.setState({ moneyTab: "settled" }));
  render(<MoneyPage />);
  await answered(rig, "the settled tab");
  expect(active()).toBe("Settled");
  expect(brought.at(-1)).toBe("Settled");
  spy.mockRestore();
});
