import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../../core/api/index.js";
import { ApiError } from "../../../core/api/errors.js";
import { Approval } from "../../../core/contract/index.js";
import { useManagementStore, useNavigationStore } from "../../../core/stores/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { ApprovalsQueue } from "./ApprovalsQueue.js";

// The decisions queue against the stand-in, signed in as the workspace's owner.
const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const approvals = () => rig.harness.standin.state.books(demoIds.organization).approvals;
const idle = async () => {
  await until(() => screen.queryByText("Reading…") === null, "the answers");
  await answered(rig, "the answers");
};
const row = (title: string) => screen.getByText(title, { selector: ".approval-title strong" }).closest(".approval-row") as HTMLElement;

async function shown() {
  render(<ApprovalsQueue />);
  await until(() => document.querySelector(".approval-row") !== null, "the decisions");
  await idle();
}

test("the head counts the decisions; a chain shows its step and a due text rounded half up", async () => {
  await shown();
  const open = approvals().filter((a) => a.state === "PENDING").length;
  expect(screen.getByText(/waiting on you/).textContent).toBe(`${open} waiting on you · ${open} open in the workspace`);
  const chain = row("Reach truck for the Rotterdam depot");
  expect(within(chain).getByText("step 2 of 3")).toBeTruthy();
  // Due thirty hours ago.
  expect(within(chain).getByText("1 day overdue")).toBeTruthy();
  expect(chain.className).toBe("approval-row tone-warn");
});

test("a double click on Approve decides once; the next step of a chain takes its place", async () => {
  await shown();
  const chain = row("Reach truck for the Rotterdam depot");
  const approve = within(chain).getByRole("button", { name: "Approve" });
  fireEvent.click(approve);
  fireEvent.click(approve);
  await idle();
  expect(rig.callsOf("decideApproval")).toHaveLength(1);
  expect(within(row("Reach truck for the Rotterdam depot")).getByText("step 3 of 3")).toBeTruthy();
  expect(screen.queryByRole("alert")).toBeNull();
});

test("a payment approved from the keyboard leaves the list and the focus goes on to the row in its place", async () => {
  await shown();
  const rows = () => [...document.querySelectorAll<HTMLElement>(".approval-row")];
  const at = rows().findIndex((shownRow) => within(shownRow).queryByRole("button", { name: "Open the payment" }) !== null);
  const decided = rows()[at] as HTMLElement;
  const approve = within(decided).getByRole("button", { name: "Approve" });
  approve.focus();
  fireEvent.click(approve);
  await until(() => !decided.isConnected, "the decided row to leave");
  await idle();
  const next = rows()[Math.min(at, rows().length - 1)] as HTMLElement;
  expect(document.activeElement).toBe(within(next).getAllByRole("button")[0]);
});

test("a rejection asks for a reason, refuses blanks and sends it trimmed", async () => {
  await shown();
  const title = "Reach truck for the Rotterdam depot";
  fireEvent.click(within(row(title)).getByRole("button", { name: "Reject" }));
  expect(rig.callsOf("decideApproval")).toEqual([]);
  const reason = screen.getByPlaceholderText("Why not?");
  expect(document.activeElement).toBe(reason);
  fireEvent.change(reason, { target: { value: "   " } });
  const send = within(row(title)).getByRole("button", { name: "Reject" });
  expect((send as HTMLButtonElement).disabled).toBe(true);
  fireEvent.change(reason, { target: { value: "  Lease one instead  " } });
  fireEvent.click(send);
  await idle();
  expect(rig.callsOf("decideApproval")).toEqual([[expect.any(String), "REJECT", "Lease one instead"]]);
  expect(approvals().find((a) => a.title === title)).toMatchObject({ state: "REJECTED", decisionReason: "Lease one instead" });
  expect(screen.queryByText(title)).toBeNull();
});

test("everything shows the overturned decision with its banner, and Open the payment leaves the mail view alone", async () => {
  await shown();
  fireEvent.click(screen.getByRole("button", { name: "Everything" }));
  await idle();
  const overturned = approvals().find((a) => a.state === "INVALIDATED");
  if (!overturned?.paymentId) throw new Error("no overturned decision seeded");
  const shownRow = row(overturned.title);
  expect(within(shownRow).getByText(/^A material field changed after this was decided/).textContent).toMatch(/no longer stands\. Changed: amountMinor\.$/);
  expect(within(shownRow).queryByRole("button", { name: "Approve" })).toBeNull();
  const mailView = useNavigationStore.getState().view;
  fireEvent.click(within(shownRow).getByRole("button", { name: "Open the payment" }));
  expect(useNavigationStore.getState()).toMatchObject({ focusPaymentId: overturned.paymentId, view: mailView });
  expect(useManagementStore.getState().moneyTab).toBe("payables");
});

test("approvals answered without their payment or record still show and decide, linking nowhere", async () => {
  const narrow = approvals()
    .filter((a) => a.state === "PENDING")
    .map(({ id, type, title, step, totalSteps, summary, requestedByName, delegatedToName, dueAt, decidedByName, state, decisionReason, invalidatedAt, invalidatedReason, amountMinor, currency }) => ({
      ...{ id, type, title, step, totalSteps, summary, requestedByName, delegatedToName, dueAt, decidedByName, state, decisionReason, invalidatedAt, invalidatedReason, amountMinor, currency },
      isMine: true,
    }));
  expect(narrow.every((approval) => Approval.safeParse(approval).success)).toBe(true);
  vi.spyOn(apiClient, "approvals").mockResolvedValue(narrow);
  await shown();
  const chain = row("Reach truck for the Rotterdam depot");
  expect(within(chain).queryByRole("button", { name: /^Open the/ })).toBeNull();
  fireEvent.click(within(chain).getByRole("button", { name: "Approve" }));
  await idle();
  expect(rig.callsOf("decideApproval")).toHaveLength(1);
});

test.each([
  ["All open", { state: "PENDING" }],
  ["Everything", { state: "ALL" }],
  ["Waiting on me", { mine: true, state: "PENDING" }],
])("the filter %s asks for its decisions", async (filter, query) => {
  await shown();
  fireEvent.click(screen.getByRole("button", { name: filter }));
  await idle();
  expect(rig.callsOf("approvals").at(-1)).toEqual([query]);
});

test("counts that could not be read leave the head without them while the list shows", async () => {
  vi.spyOn(apiClient, "approvalCounts").mockRejectedValue(new ApiError(500, "INTERNAL", "Counts down"));
  await shown();
  expect(screen.getByText("Decisions on consequential actions. Zarim never makes one for you.")).toBeTruthy();
  expect(document.querySelectorAll(".approval-row").length).toBeGreaterThan(0);
});

test("a refused decision keeps its row and says why; the next one that lands clears it", async () => {
  await shown();
  const title = "Reach truck for the Rotterdam depot";
  const refused = vi.spyOn(apiClient, "decideApproval").mockRejectedValueOnce(new ApiError(403, "FORBIDDEN", "Not yours to decide"));
  fireEvent.click(within(row(title)).getByRole("button", { name: "Approve" }));
  await screen.findByText("Not yours to decide");
  expect(screen.getByRole("alert").textContent).toBe("Not yours to decide");
  expect(within(row(title)).getByText("step 2 of 3")).toBeTruthy();
  refused.mockRestore();
  fireEvent.click(within(row(title)).getByRole("button", { name: "Approve" }));
  await idle();
  expect(screen.queryByRole("alert")).toBeNull();
});
