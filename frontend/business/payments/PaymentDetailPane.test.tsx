import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { demoIds, settle } from "../../core/stores/testing/standinStores.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { blurOnDisable } from "../../shell/testing/focusFixup.js";
import { useRead } from "../../shell/useRead.js";
import { PaymentDetailPane } from "./index.js";

const rig = screenRig();
blurOnDisable();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const record = (title: string) => {
  const found = books().payments.find((p) => p.title.startsWith(title));
  if (!found) throw new Error(`no payment ${title}`);
  return found;
};
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });
const footer = () => document.querySelector(".payments-actions") as HTMLElement;
// A write button carries its busy label too, hidden while it is idle.
const shownLabel = (button: Element) => (button.querySelector(".write-button-text:not(.is-hidden)") ?? button).textContent?.trim();
const footerLabels = () => [...footer().querySelectorAll("button")].map(shownLabel);
const heading = () => document.querySelector(".payments-detail-head h2")?.textContent;

async function mount(title: string) {
  const payment = record(title);
  const view = render(<PaymentDetailPane paymentId={payment.id} onClose={() => {}} />);
  await waitFor(() => expect(heading()).toBe(payment.counterpartyName));
  return { payment, view };
}

describe("one payment at a time", () => {
  test("opening A then B never shows A's late answer", async () => {
    const a = record("Portside storage");
    const b = record("Clearway customs");
    fault("payment", { kind: "delay", ms: 300 });
    const view = render(<PaymentDetailPane paymentId={a.id} onClose={() => {}} />);
    expect(screen.getByText("Loading…")).toBeTruthy();
    view.rerender(<PaymentDetailPane paymentId={b.id} onClose={() => {}} />);
    await waitFor(() => expect(heading()).toBe("Clearway Customs Brokers"));
    await act(() => settle(400));
    expect(heading()).toBe("Clearway Customs Brokers");
  });

  test("a dialog opened for A closes when B is opened", async () => {
    const { view } = await mount("Clearway customs");
    fireEvent.click(within(footer()).getByText("Mark paid"));
    expect(screen.getByRole("dialog", { name: "Mark paid" })).toBeTruthy();
    view.rerender(<PaymentDetailPane paymentId={record("Aurora pallet").id} onClose={() => {}} />);
    await waitFor(() => expect(heading()).toBe("Aurora Packaging Oy"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  test("a first load that fails shows its banner alone", async () => {
    fault("payment", { kind: "status", status: 404, envelope: { code: "NOT_FOUND", message: "That payment is gone" } });
    render(<PaymentDetailPane paymentId={record("Portside").id} onClose={() => {}} />);
    await waitFor(() => expect(screen.getByText("That payment is gone")).toBeTruthy());
    expect(document.querySelector(".payments-actions")).toBeNull();
  });
});

/** What a footer beside the pane shows of the approvals, read as any screen reads it. */
function ApprovalCount() {
  const counts = useRead((api) => api.approvalCounts(), []).data;
  return <output aria-label="Approvals">{counts ? `${counts.mine} to decide, ${counts.pending} open` : ""}</output>;
}

const pendingApprovals = () => books().approvals.filter((a) => a.state === "PENDING");

describe("the pane's writes", () => {
  test("a step reads the payment again and runs once however often it is clicked", async () => {
    await mount("Clearway customs");
    const start = within(footer()).getByText("Start processing").closest("button") as HTMLButtonElement;
    fireEvent.click(start);
    fireEvent.click(start);
    expect(start.getAttribute("aria-busy")).toBe("true");
    await waitFor(() => expect(document.querySelector(".payments-detail-meta .set-badge")?.textContent).toBe("Processing"));
    expect(rig.callsOf("setPaymentStatus")).toHaveLength(1);
    expect(footerLabels()).toEqual(["Need information", "Mark paid", "Repeat this"]);
  });

  test("a refused step shows the server's message and changes nothing", async () => {
    await mount("Clearway customs");
    fault("setPaymentStatus", { kind: "status", status: 409, envelope: { code: "PAYMENT_STATE", message: "That payment is closed" } });
    fireEvent.click(within(footer()).getByText("Start processing"));
    await waitFor(() => expect(screen.getByText("That payment is closed")).toBeTruthy());
    expect(record("Clearway customs").status).toBe("APPROVED");
  });

  test("approving from the pane brings the approval count shown elsewhere up to date", async () => {
    const open = pendingApprovals().length;
    render(<ApprovalCount />);
    await waitFor(() => expect(screen.getByLabelText("Approvals").textContent).toMatch(`, ${open} open`));
    await mount("Baltic Reefer");
    fireEvent.click(within(footer()).getByText("Approve"));
    await waitFor(() => expect(record("Baltic Reefer").status).not.toBe("AWAITING_APPROVAL"));
    expect(pendingApprovals().length).toBe(open - 1);
    await waitFor(() => expect(screen.getByLabelText("Approvals").textContent).toMatch(`, ${open - 1} open`));
  });

  test("a payment approved from the keyboard hands the focus to the first action its new state offers", async () => {
    await mount("Baltic Reefer");
    fault("decidePaymentApproval", { kind: "delay", ms: 50 });
    const approve = within(footer()).getByRole("button", { name: "Approve" });
    approve.focus();
    fireEvent.click(approve);
    await waitFor(() => expect(footerLabels()).not.toContain("Approve"));
    await waitFor(() => expect(document.activeElement).toBe(footer().querySelector(".write-button:not(:disabled)")));
  });

  test("the question form sends the trimmed text, and nothing for spaces", async () => {
    await mount("Clearway customs");
    fireEvent.click(within(footer()).getByText("Need information"));
    const field = screen.getByLabelText("What is missing?");
    fireEvent.change(field, { target: { value: "   " } });
    expect((screen.getByRole("button", { name: "Ask" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(field, { target: { value: "  Bank details  " } });
    fireEvent.click(screen.getByRole("button", { name: "Ask" }));
    await waitFor(() => expect(screen.queryByLabelText("What is missing?")).toBeNull());
    expect(record("Clearway customs")).toMatchObject({ status: "NEEDS_INFO", infoRequest: "Bank details" });
    expect(await screen.findByText("Bank details")).toBeTruthy();
  });
});

describe("what the pane shows", () => {
  test("an unconfirmed payment offers its confirm button; a mismatch reads Send anyway", async () => {
    Object.assign(record("Portside storage"), { checkOutcome: "MISMATCH", expectedAmountMinor: 80_000, differenceMinor: -4_000 });
    await mount("Portside storage");
    const unconfirmed = document.querySelector(".payments-unconfirmed") as HTMLElement;
    expect(within(unconfirmed).getByRole("button").textContent).toMatch(/^Confirm .*840/);
    expect(screen.getByText("Payment needs review").parentElement?.textContent).toMatch(/Expected according to the contract .*800.*; this asks for .*840.* — a difference of .*40\.00\.$/);
    expect(footerLabels()).toEqual(["Send anyway", "Cancel", "Repeat this"]);
  });

  test("a payment without a reference cannot be checked against a contract", async () => {
    await mount("Aurora pallet");
    expect((screen.getByText("Check against the contract").closest("button") as HTMLButtonElement).disabled).toBe(true);
  });

  test("Generate invoice offers the templates; Cancel claims nothing; a pick claims a number", async () => {
    await mount("Nordvik Timber");
    expect(footerLabels()[0]).toBe("Generate invoice");
    fireEvent.click(within(footer()).getByText("Generate invoice"));
    await waitFor(() => expect(screen.getByText("Which template?")).toBeTruthy());
    fireEvent.click(screen.getByText("Which template?").parentElement?.querySelector(".link-button") as HTMLElement);
    expect(screen.queryByText("Which template?")).toBeNull();
    expect(rig.callsOf("claimInvoiceNumber")).toHaveLength(0);
    fireEvent.click(within(footer()).getByText("Generate invoice"));
    await waitFor(() => expect(screen.getByText("Quotation letter")).toBeTruthy());
    fireEvent.click(screen.getByText("Quotation letter"));
    await waitFor(() => expect(rig.callsOf("claimInvoiceNumber")).toEqual([[record("Nordvik Timber").id]]));
  });

  test("with no templates the banner points to the templates", async () => {
    books().templates.splice(0);
    await mount("Nordvik Timber");
    fireEvent.click(within(footer()).getByText("Generate invoice"));
    await waitFor(() => expect(screen.getByText(/^No document templates yet\. Build one under Documents → Templates first/)).toBeTruthy());
    expect(screen.queryByText("Which template?")).toBeNull();
  });

  test("money out shows no invoice button", async () => {
    await mount("Clearway customs");
    expect(footerLabels()).not.toContain("Generate invoice");
  });
});

describe("mark paid", () => {
  test("a partial amount warns, is recorded, and leaves the payment open", async () => {
    await mount("Clearway customs");
    fireEvent.click(within(footer()).getByText("Mark paid"));
    const dialog = screen.getByRole("dialog", { name: "Mark paid" });
    const amount = within(dialog).getByLabelText("Amount paid") as HTMLInputElement;
    expect(amount.value).toBe("450.00");
    expect(dialog.querySelector(".banner-warn")).toBeNull();
    fireEvent.change(amount, { target: { value: "200,00" } });
    expect(within(dialog).getByText(/^That is not the full amount\./)).toBeTruthy();
    fireEvent.click(within(dialog).getByRole("button", { name: "Mark paid" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const stored = record("Clearway customs");
    expect(stored.status).toBe("APPROVED");
    expect(stored.settlements.map((s) => s.amountMinor)).toEqual([20_000]);
    await waitFor(() => expect(screen.getByText(/partly paid/)).toBeTruthy());
    expect(footerLabels()).toContain("Mark paid");
  });

  test("the full amount with a decimal comma and thousands closes the payment; empty extras go as null", async () => {
    await mount("Baltic Reefer");
    Object.assign(record("Baltic Reefer"), { status: "APPROVED" });
    cleanup();
    await mount("Baltic Reefer");
    fireEvent.click(within(footer()).getByText("Mark paid"));
    const dialog = screen.getByRole("dialog", { name: "Mark paid" });
    fireEvent.change(within(dialog).getByLabelText("Amount paid"), { target: { value: "12.400,00" } });
    expect(dialog.querySelector(".banner-warn")).toBeNull();
    fireEvent.click(within(dialog).getByRole("button", { name: "Mark paid" }));
    await waitFor(() => expect(record("Baltic Reefer").status).toBe("PAID"));
    expect(rig.callsOf("markPaymentPaid").at(-1)?.[1]).toMatchObject({ amountMinor: 1_240_000, method: null, paymentReference: null, note: null });
  });

  test("an amount that does not read keeps Mark paid disabled", async () => {
    await mount("Clearway customs");
    fireEvent.click(within(footer()).getByText("Mark paid"));
    const dialog = screen.getByRole("dialog", { name: "Mark paid" });
    for (const typed of ["", "0"]) {
      fireEvent.change(within(dialog).getByLabelText("Amount paid"), { target: { value: typed } });
      expect((within(dialog).getByRole("button", { name: "Mark paid" }) as HTMLButtonElement).disabled).toBe(true);
    }
  });
});

test("the demo's payment held for information shows the failed check its review banner speaks of", async () => {
  await mount("Delta fuel cards");
  const review = screen.getByText("Payment needs review").parentElement as HTMLElement;
  expect(review.textContent).toContain("a difference of");
  expect(screen.queryByText("Not checked against a contract yet.")).toBeNull();
  expect(document.querySelector(".payments-checks li")?.textContent).toContain("Mismatch");
});
