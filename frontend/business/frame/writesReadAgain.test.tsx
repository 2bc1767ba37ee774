import { act, cleanup, render } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { apiClient, type ApiClient } from "../../core/api/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { apiClientFor, demoIds, until } from "../../core/stores/testing/standinStores.js";
import { ApprovalsQueue } from "../money/approvals/ApprovalsQueue.js";
import { AgingStrip } from "../money/cashflow/AgingStrip.js";
import { MoneyPage } from "../money/MoneyPage.js";
import { summaryCards } from "../money/moneySummary.js";
import { PaymentRunsPage } from "../money/runs/PaymentRunsPage.js";
import { BusinessOverviewPage } from "../overview/BusinessOverviewPage.js";
import { tileValue } from "../overview/tileValue.js";
import { ManagementStatusBar } from "./ManagementStatusBar.js";

// Every screen that shows what a money write changes, mounted at once against the stand-in: each
// write makes each read it changes go to the server exactly once, whatever number of screens show
// it, leaves the others alone, and the screens then show what the server holds.

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const reads = ["financeOverview", "businessOverview", "approvalCounts", "approvals", "paymentBatches"] as const;
type ReadName = (typeof reads)[number];
const served = () => Object.fromEntries(reads.map((op) => [op, rig.harness.standin.controls.servedCount(op)])) as Record<ReadName, number>;
const texts = (selector: string) => [...document.querySelectorAll(selector)].map((node) => node.textContent);

function MoneyScreens() {
  return (
    <>
      <BusinessOverviewPage />
      <MoneyPage />
      <AgingStrip direction="OUT" />
      <ApprovalsQueue />
      <PaymentRunsPage />
      <ManagementStatusBar />
    </>
  );
}

/** What the screens draw from the server's answers, read anew by a client of its own. */
async function drawnFromServer(fresh: ApiClient) {
  const [overview, finance, counts] = await Promise.all([fresh.businessOverview(), fresh.financeOverview(), fresh.approvalCounts()]);
  return {
    tiles: overview.tiles.map((tile) => tileValue(tile)),
    cards: summaryCards(finance).map((card) => card.value),
    decisions: counts.mine > 0 ? [`${counts.mine} to decide`] : [],
  };
}

const pendingApproval = () => {
  const approval = books().approvals.find((a) => a.state === "PENDING" && !a.paymentId);
  if (!approval) throw new Error("no pending decision seeded");
  return approval.id;
};
const exportedRun = () => {
  const run = books().batches[0];
  if (!run) throw new Error("no run seeded");
  run.state = "EXPORTED";
  return run.id;
};
const approvedCandidate = () => {
  const payment = books().payments.find((p) => p.title === "Clearway customs clearance");
  if (!payment) throw new Error("no approved payment seeded");
  return payment.id;
};

test.each<[string, () => (api: ApiClient) => Promise<unknown>, ReadName[]]>([
  ["Mark paid on a run", () => {
    const runId = exportedRun();
    return (api) => api.markBatchPaid(runId, { paidOn: new Date().toISOString().slice(0, 10) });
  }, ["financeOverview", "businessOverview", "paymentBatches"]],
  ["a decision approved", () => {
    const approvalId = pendingApproval();
    return (api) => api.decideApproval(approvalId, "APPROVE", null);
  }, ["financeOverview", "businessOverview", "approvalCounts", "approvals", "paymentBatches"]],
  ["a run created", () => {
    const paymentId = approvedCandidate();
    return (api) => api.createPaymentBatch({ name: "Friday", paymentIds: [paymentId], columns: ["payee", "amount"] });
  }, ["financeOverview", "paymentBatches"]],
  ["a new payable", () => (api) => api.createPayment({ direction: "OUT", kind: "OTHER", title: "Crane hire", amountMinor: 125_000, currency: "EUR", dueDate: "2020-01-01" }), [
    "financeOverview",
    "businessOverview",
    "paymentBatches",
  ]],
])("%s reads again, once each, what it changes, and the screens show the server's figures", async (_write, prepare, changed) => {
  const write = prepare();
  act(() => useManagementStore.setState({ moneyTab: "summary" }));
  render(<MoneyScreens />);
  await until(() => document.querySelector(".kpi-row") !== null && document.querySelector(".stat-grid") !== null, "the screens");
  await answered(rig, "the screens");
  const before = served();
  await act(() => write(apiClient));
  await answered(rig, "the reads after the write");
  await act(async () => {});
  await answered(rig, "the reads after the write");
  const after = served();
  expect(Object.fromEntries(reads.map((op) => [op, after[op] - before[op]]))).toEqual(Object.fromEntries(reads.map((op) => [op, changed.includes(op) ? 1 : 0])));
  const expected = await drawnFromServer(await apiClientFor(rig, "lhf-mira"));
  expect(texts(".stat-tile-value")).toEqual(expected.tiles);
  expect(texts(".kpi-value")).toEqual(expected.cards);
  expect(texts(".statusbar > span").filter((text) => text?.endsWith("to decide"))).toEqual(expected.decisions);
});
