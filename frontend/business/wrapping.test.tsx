import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { apiClient } from "../core/api/index.js";
import { buildReference } from "../core/contract/fixtures/index.js";
import { screenRig } from "../core/stores/testing/screenRig.js";
import { until } from "../core/stores/testing/standinStores.js";
import { applySheet, businessFeatures } from "../styles/testing/appliedSheet.js";
import { FinanceDocumentsList } from "./money/documents/FinanceDocumentsList.js";
import { OperationsWorkPage } from "./operations/OperationsWorkPage.js";

// Tables at 1280 wide: codes, numbers, dates, amounts, a person's name and state chips stay on
// one line, and the longer texts beside them take the wrapping.
screenRig();
let removeSheet = () => {};
beforeEach(() => {
  removeSheet = applySheet(businessFeatures);
});
afterEach(() => {
  cleanup();
  removeSheet();
  vi.restoreAllMocks();
});

/** How each cell of the row holding `text` wraps, by column heading. */
function wrapping(text: string) {
  const row = screen.getAllByText(text)[0]?.closest("tr") as HTMLElement;
  const headings = [...(row.closest("table") as HTMLElement).querySelectorAll("thead th")].map((th) => th.textContent?.toLowerCase() ?? "");
  return Object.fromEntries([...row.querySelectorAll("td")].map((cell, index) => [headings[index], getComputedStyle(cell).whiteSpace === "nowrap"]));
}

test("work in progress keeps code, owner, health, next date and open money on one line, in a table that scrolls sideways", async () => {
  vi.spyOn(apiClient, "references").mockResolvedValue([
    buildReference({ title: "Castellano Foods S.L. — LHF-24104", code: "LHF-24104", ownerName: "Tomas Hale", health: { level: "attention", reasons: [] } }),
  ]);
  render(<OperationsWorkPage />);
  await until(() => document.querySelector(".data-table tbody tr") !== null, "the board");
  expect(wrapping("Tomas Hale")).toMatchObject({ code: true, title: false, client: false, owner: true, health: true, "next date": true, "open money": true });
  expect(getComputedStyle(document.querySelector(".data-table")?.parentElement as HTMLElement).overflowX).toBe("auto");
});

test("invoices keep number, dates and amounts on one line", async () => {
  render(<FinanceDocumentsList />);
  await until(() => document.querySelector(".record-table tbody tr") !== null, "the documents");
  const number = document.querySelector(".record-table tbody tr td:nth-child(3)")?.textContent ?? "";
  expect(wrapping(number)).toMatchObject({ supplier: false, number: true, issued: true, due: true, total: true, tax: true });
});
