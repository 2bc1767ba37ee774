import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { demoIds, settle } from "../../core/stores/testing/standinStores.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { SendToFinanceDrawer, type SendToFinanceDrawerProps } from "./index.js";

const rig = screenRig();
afterEach(cleanup);

const world = () => rig.harness.standin.state.world;
const books = () => rig.harness.standin.state.books(demoIds.organization);
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });

function attachmentNamed(pattern: RegExp) {
  const found = world().attachments.find((a) => pattern.test(a.filename));
  if (!found) throw new Error(`no attachment like ${pattern}`);
  return found;
}
/** A stored file that already raised a payment. */
function raisedFile() {
  const found = books().financeDocuments.find((d) => d.fileId !== null && d.paymentId !== null);
  if (!found?.fileId) throw new Error("no stored file that raised a payment");
  return found.fileId;
}

const drawer = () => screen.getByRole("dialog", { name: "Send to Finance" });
const confirmButton = () => within(drawer()).getByRole("button", { name: "Confirm and choose where it goes" }) as HTMLButtonElement;
const field = (label: string) => within(drawer()).getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });

function mount(props: Partial<SendToFinanceDrawerProps> & ({ fileId: string } | { attachmentId: string })) {
  const onClose = vi.fn();
  const onDone = vi.fn();
  const view = render(<SendToFinanceDrawer onClose={onClose} onDone={onDone} {...props} />);
  return { onClose, onDone, view };
}

const formShown = () => waitFor(() => expect(document.querySelector(".send-finance-form")).not.toBeNull());

describe("reading the document", () => {
  test("an attachment's proposal fills the form, with its uncertain reading flagged", async () => {
    const invoice = attachmentNamed(/^invoice-/);
    mount({ attachmentId: invoice.id });
    expect(screen.getByText("Reading the document…")).toBeTruthy();
    await formShown();
    expect(rig.callsOf("financeExtract")).toEqual([[{ attachmentId: invoice.id }]]);
    expect(screen.getByText("Read with low confidence — check every figure against the document.")).toBeTruthy();
    expect(field("Payee").value).not.toBe("");
    expect(field("Currency").value).toBe("EUR");
    // The reader found no total or due date: those stand out until filled.
    expect(field("Total").closest(".field")?.className).toContain("is-uncertain");
    expect(field("Due").closest(".field")?.className).toContain("is-uncertain");
    expect(field("Payee").closest(".field")?.className).not.toContain("is-uncertain");
  });

  test("a document that reads as no invoice says so and starts from money out, an invoice, in euro", async () => {
    mount({ attachmentId: attachmentNamed(/\.ics$/).id });
    await formShown();
    expect(screen.getByText(/does not look like an invoice or proforma/)).toBeTruthy();
    expect(screen.queryByText(/low confidence/)).toBeNull();
    expect(field("This is").value).toBe("INVOICE");
    expect(field("Money").value).toBe("OUT");
    expect(field("Currency").value).toBe("EUR");
  });

  test("a failed reading shows only its banner; opening the document again reads it afresh", async () => {
    const invoice = attachmentNamed(/^invoice-/);
    fault("financeExtract", { kind: "status", status: 422, envelope: { code: "UNREADABLE", message: "That file is not a document" } });
    const { view, onClose } = mount({ attachmentId: invoice.id });
    await screen.findByText("That file is not a document");
    expect(document.querySelector(".send-finance-body")).toBeNull();
    expect(screen.queryByText("Reading the document…")).toBeNull();
    fireEvent.click(within(drawer()).getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledTimes(1);
    view.unmount();
    mount({ attachmentId: invoice.id });
    await formShown();
    expect(screen.queryByText("That file is not a document")).toBeNull();
  });

  test("a document that already raised a payment cannot be confirmed again", async () => {
    mount({ fileId: raisedFile() });
    await formShown();
    expect(screen.getByText("This document already raised a payment. Confirming here would create a second one.")).toBeTruthy();
    expect(confirmButton().disabled).toBe(true);
  });

  test("a late answer for the document shown before never lands on the next one", async () => {
    const first = attachmentNamed(/^invoice-/);
    const second = attachmentNamed(/\.ics$/);
    fault("financeExtract", { kind: "delay", ms: 300 });
    const { view } = mount({ attachmentId: first.id });
    view.rerender(<SendToFinanceDrawer attachmentId={second.id} onClose={() => {}} />);
    await formShown();
    await act(() => settle(400));
    expect(screen.getByText(/does not look like an invoice or proforma/)).toBeTruthy();
    expect(field("Payee").value).toBe("");
  });
});

describe("confirming", () => {
  test("what is missing is said and nothing is sent; the fields stay as typed", async () => {
    mount({ attachmentId: attachmentNamed(/^invoice-/).id });
    await formShown();
    type("Total", "0");
    type("Document number", "INV-9");
    fireEvent.click(confirmButton());
    expect(screen.getByText("Total: Give an amount above zero")).toBeTruthy();
    type("Total", "120");
    fireEvent.change(field("Money"), { target: { value: "IN" } });
    type("Who owes it", " ");
    fireEvent.click(confirmButton());
    expect(screen.getByText("Who owes this?")).toBeTruthy();
    expect(field("Document number").value).toBe("INV-9");
    expect(rig.callsOf("financeExtractConfirm")).toHaveLength(0);
  });

  test("a refused confirmation shows the server's message and keeps the form", async () => {
    mount({ attachmentId: attachmentNamed(/^invoice-/).id });
    await formShown();
    type("Total", "120");
    type("Currency", "");
    expect(field("Currency").closest(".field")?.className).toContain("is-uncertain");
    fireEvent.click(confirmButton());
    await waitFor(() => expect(rig.callsOf("financeExtractConfirm")).toHaveLength(1));
    expect(rig.callsOf("financeExtractConfirm")[0]?.[0]).toMatchObject({ currency: "" });
    await waitFor(() => expect(drawer().querySelector(".banner-warn:not(.small)")).not.toBeNull());
    expect(confirmButton().disabled).toBe(false);
    expect(field("Total").value).toBe("120");
  });

  test("the confirmed payment is the one the send dialog sends; then the drawer is done", async () => {
    const invoice = attachmentNamed(/^invoice-/);
    const { onDone, onClose } = mount({ attachmentId: invoice.id });
    await formShown();
    type("Payee", "Harbour Tugs Ltd");
    type("Total", "1.250,00");
    type("Of which tax", "250");
    type("Currency", "usd");
    expect(field("Currency").value).toBe("USD");
    fireEvent.click(confirmButton());
    const dialog = await screen.findByRole("dialog", { name: "Send payment" });
    expect(screen.queryByRole("dialog", { name: "Send to Finance" })).toBeNull();
    const created = books().payments.find((p) => p.counterpartyName === "Harbour Tugs Ltd");
    expect(created).toMatchObject({ amountMinor: 125_000, taxMinor: 25_000, subtotalMinor: 100_000, currency: "USD" });
    expect(rig.callsOf("financeExtractConfirm")[0]?.[0]).toMatchObject({ sourceEmailId: invoice.messageId });
    expect(within(dialog).getByText("Send this payment")).toBeTruthy();
    expect(within(dialog).getByText("Harbour Tugs Ltd")).toBeTruthy();
    await within(dialog).findByText(/^Recommended · /);
    fireEvent.click(within(dialog).getByRole("button", { name: "Send" }));
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(onDone).toHaveBeenCalledTimes(1);
    expect(rig.callsOf("sendPayments")[0]?.[0]).toMatchObject({ paymentIds: [created?.id] });
  });

  test("a double click on confirm makes one payment and always reaches the send dialog", async () => {
    const { onClose } = mount({ attachmentId: attachmentNamed(/^invoice-/).id });
    await formShown();
    type("Payee", "Harbour Tugs Ltd");
    type("Total", "80");
    fault("financeExtractConfirm", { kind: "delay", ms: 100 });
    const button = confirmButton();
    fireEvent.click(button);
    fireEvent.click(button);
    // While it saves the button keeps its label, and so its size, beside a Cancel that waits.
    expect(button.getAttribute("aria-busy")).toBe("true");
    expect(button.textContent).toContain("Confirm and choose where it goes");
    fireEvent.click(within(drawer()).getByRole("button", { name: "Cancel" }));
    expect(onClose).not.toHaveBeenCalled();
    await screen.findByRole("dialog", { name: "Send payment" });
    await act(() => settle(50));
    expect(rig.callsOf("financeExtractConfirm")).toHaveLength(1);
    // The payment made changes the finance records; the document is not read a second time.
    expect(rig.callsOf("financeExtract")).toHaveLength(1);
    expect(books().payments.filter((p) => p.counterpartyName === "Harbour Tugs Ltd")).toHaveLength(1);
  });

  test("an attachment opened again after it raised a payment says so and cannot raise a second", async () => {
    const invoice = attachmentNamed(/^invoice-/);
    const first = mount({ attachmentId: invoice.id });
    await formShown();
    type("Payee", "Harbour Tugs Ltd");
    type("Total", "80");
    fireEvent.click(confirmButton());
    fireEvent.click(within(await screen.findByRole("dialog", { name: "Send payment" })).getByRole("button", { name: "Cancel" }));
    first.view.unmount();
    mount({ attachmentId: invoice.id });
    await formShown();
    expect(screen.getByText("This document already raised a payment. Confirming here would create a second one.")).toBeTruthy();
    expect(confirmButton().disabled).toBe(true);
    expect(books().payments.filter((p) => p.counterpartyName === "Harbour Tugs Ltd")).toHaveLength(1);
  });

  test("closing the send dialog without sending leaves the payment created and unsent", async () => {
    const { onDone, onClose } = mount({ attachmentId: attachmentNamed(/^invoice-/).id });
    await formShown();
    type("Payee", "Harbour Tugs Ltd");
    type("Total", "80");
    fireEvent.click(confirmButton());
    const dialog = await screen.findByRole("dialog", { name: "Send payment" });
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));
    expect(onDone).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(books().payments.find((p) => p.counterpartyName === "Harbour Tugs Ltd")?.status).toBe("PENDING");
    expect(rig.callsOf("sendPayments")).toHaveLength(0);
  });

  test("a confirmation answered after another document was opened does not open its send dialog", async () => {
    const { view } = mount({ attachmentId: attachmentNamed(/^invoice-/).id });
    await formShown();
    type("Payee", "Harbour Tugs Ltd");
    type("Total", "80");
    fault("financeExtractConfirm", { kind: "delay", ms: 300 });
    fireEvent.click(confirmButton());
    view.rerender(<SendToFinanceDrawer attachmentId={attachmentNamed(/\.ics$/).id} onClose={() => {}} />);
    await formShown();
    await act(() => settle(400));
    expect(screen.queryByRole("dialog", { name: "Send payment" })).toBeNull();
    expect(field("Payee").value).toBe("");
  });
});
