import { act, cleanup, render, screen } from "@testing-library/react";
import type { ReactElement } from "react";
import { afterEach, expect, test } from "vitest";
import { useManagementStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { ApprovalsQueue } from "../money/approvals/ApprovalsQueue.js";
import { AreasPage } from "../areas/AreasPage.js";
import { ContactsView } from "../directory/ContactsView.js";
import { CashFlowPanel } from "../money/cashflow/CashFlowPanel.js";
import { MoneyPage } from "../money/MoneyPage.js";
import { PaymentRunsPage } from "../money/runs/PaymentRunsPage.js";
import { BusinessOverviewPage } from "../overview/BusinessOverviewPage.js";
import { PaymentsView } from "../payments/index.js";
import { PeopleDirectoryPage } from "../people/PeopleDirectoryPage.js";
import { RoutingDepartmentsPage } from "../people/RoutingDepartmentsPage.js";
import { RecordDetail } from "../records/detail/RecordDetail.js";
import { ObjectRecordsPage } from "../records/list/ObjectRecordsPage.js";
import { ObjectsEditor } from "../records/objects/ObjectsEditor.js";
import { ReviewQueue } from "../records/review/ReviewQueue.js";

// Each Business read answered with a refusal, a missing resource, a failing server or no answer:
// the screen that shows it says so with the failure's own text, and never draws its empty state.

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);

interface Screen {
  name: string;
  op: string;
  mount: () => ReactElement;
  /** The texts of its empty state, none of which a failure may show. */
  empty: string[];
}

const screens: Screen[] = [
  { name: "the decisions", op: "approvals", mount: () => <ApprovalsQueue />, empty: ["No decisions waiting"] },
  { name: "the money summary", op: "financeOverview", mount: () => <MoneyPage />, empty: ["No money is being tracked yet", "Add one by hand"] },
  { name: "the cash flow", op: "financeOverview", mount: () => <CashFlowPanel />, empty: ["Nothing due in the next sixty days"] },
  { name: "what is ready to pay", op: "paymentBatchCandidates", mount: () => <PaymentRunsPage />, empty: ["Nothing is approved and waiting.", "0 approved and unbatched"] },
  { name: "the payment runs", op: "paymentBatches", mount: () => <PaymentRunsPage />, empty: ["No payment runs yet."] },
  { name: "the payments", op: "payments", mount: () => <PaymentsView />, empty: ["No payments yet."] },
  { name: "a type's records", op: "managementRecords", mount: () => <ObjectRecordsPage objectKey="project" />, empty: ["Nothing here yet", "0 records"] },
  { name: "the review queue", op: "managementReview", mount: () => <ReviewQueue />, empty: ["Nothing to review", "Nothing is waiting on you."] },
  { name: "the Business overview", op: "businessOverview", mount: () => <BusinessOverviewPage />, empty: ["Let's get your workspace set up"] },
  { name: "the departments work is sent to", op: "departments", mount: () => <RoutingDepartmentsPage />, empty: ["No department yet"] },
  { name: "the people directory", op: "members", mount: () => <PeopleDirectoryPage />, empty: ["Nobody matches that."] },
  { name: "the areas", op: "areas", mount: () => <AreasPage />, empty: [] },
  { name: "the contacts", op: "contacts", mount: () => <ContactsView />, empty: ["No contacts yet", "Nothing matches that."] },
  { name: "the objects", op: "managementOverview", mount: () => <ObjectsEditor />, empty: ["Create an object to give it fields."] },
  {
    name: "a record",
    op: "managementRecord",
    mount: () => {
      useManagementStore.getState().openRecord(books().records[0]?.id ?? "");
      return <RecordDetail />;
    },
    empty: ["Nothing selected.", "Opening…"],
  },
];

const refusal = (status: number, code: string, message: string) => ({ fault: { kind: "status", status, envelope: { code, message } } as FaultKind, text: message });
const failures = [
  { kind: "403", ...refusal(403, "FORBIDDEN", "Your department has no access to this") },
  { kind: "404", ...refusal(404, "NOT_FOUND", "That is not here any more") },
  { kind: "500", ...refusal(500, "INTERNAL", "The service stumbled") },
  { kind: "offline", fault: { kind: "drop" } as FaultKind, text: "Zarim cannot reach the server" },
];

const cases = screens.flatMap((shown) => failures.map((failure) => ({ ...shown, ...failure })));

test.each(cases)("$name answered $kind says so and is not drawn empty", async ({ op, mount, empty, fault, text }) => {
  rig.harness.standin.controls.addFault({ op, ...fault });
  act(() => useManagementStore.setState({ moneyTab: "summary" }));
  render(mount());
  await until(() => screen.queryAllByText(text, { exact: false }).length > 0, `the failure of ${op}`);
  await answered(rig, "the other answers");
  for (const sentence of empty) expect(screen.queryByText(sentence, { exact: false })).toBeNull();
});
