import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { formatDate } from "../../../shell/dates.js";
import { FinanceDocumentsList } from "./FinanceDocumentsList.js";

const rig = screenRig();
afterEach(cleanup);

test("a document's dates and its payment's status read as words, never as the codes they travel as", async () => {
  const stored = rig.harness.standin.state.books(demoIds.organization).financeDocuments;
  const awaiting = stored.find((document) => document.paymentStatus === "AWAITING_APPROVAL");
  if (!awaiting?.documentNumber) throw new Error("no document of a payment waiting for approval");
  render(<FinanceDocumentsList />);
  await until(() => document.querySelector(".record-table tbody tr") !== null, "the documents");
  const cells = [...(screen.getByText(awaiting.documentNumber).closest("tr") as HTMLElement).querySelectorAll("td")].map((cell) => cell.textContent);
  expect(cells[0]).toBe("Invoice");
  expect(cells.slice(3, 5)).toEqual([formatDate(awaiting.issueDate), formatDate(awaiting.dueDate)]);
  expect(cells[8]).toBe("Waiting for approval");
  expect(cells.join(" ")).not.toMatch(/\d{4}-\d{2}-\d{2}|_/);
});
