import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { NewPaymentDialog } from "./index.js";
import { buildCreatePaymentRequest } from "./newPaymentRequest.js";

const rig = screenRig();
afterEach(cleanup);

const created = () => rig.callsOf("createPayment").map(([body]) => body as Record<string, unknown>);

function mount() {
  const onClose = vi.fn();
  const onCreated = vi.fn();
  render(<NewPaymentDialog defaultCurrency="eur" onClose={onClose} onCreated={onCreated} />);
  return { onClose, onCreated };
}

const shared = { direction: "OUT" as const, currency: "eur", referenceId: null, legalEntityId: null, costCentreId: null, note: " " };
const row = { payee: "", title: "", documentNumber: "", dueDate: "" };

describe("the request", () => {
  test.each([
    ["a tax below the amount", 2_100, { taxMinor: 2_100, subtotalMinor: 7_900 }],
    ["a tax equal to the amount", 10_000, { taxMinor: null, subtotalMinor: null }],
    ["no tax", null, { taxMinor: null, subtotalMinor: null }],
  ])("%s", (_name, tax, expected) => {
    expect(buildCreatePaymentRequest(shared, { ...row, payee: "Hotel Mar" }, 10_000, tax)).toMatchObject(expected);
  });

  test("the payee stands in for an empty title; an empty payee names no counterparty", () => {
    expect(buildCreatePaymentRequest(shared, { ...row, payee: " Hotel Mar " }, 100)).toMatchObject({ title: "Hotel Mar", counterpartyName: "Hotel Mar", currency: "EUR", kind: "SUPPLIER", note: null });
    expect(buildCreatePaymentRequest({ ...shared, direction: "IN" }, { ...row, title: "Deposit" }, 100)).toMatchObject({ title: "Deposit", counterpartyName: null, kind: "CLIENT" });
    expect(buildCreatePaymentRequest({ ...shared, defaultKind: "EXPENSE" }, { ...row, title: "Taxi" }, 100).kind).toBe("EXPENSE");
  });
});

describe("one payment", () => {
  test.each([
    ["0", "Hotel Mar", "Amount: Give an amount above zero", "Amount"],
    // Beyond the largest amount a payment carries.
    ["99999999999999999999", "Hotel Mar", "Amount: That amount is too large", "Amount"],
    ["1e3", "Hotel Mar", "Amount: Write the amount in digits, such as 12.50", "Amount"],
    ["40", "  ", "Who is being paid?", "Who is being paid"],
    ["40", "x".repeat(201), "Who is being paid: at most 200 characters", "Who is being paid"],
  ])("amount %j and payee %j: %s, on its field", async (amount, payee, message, field) => {
    mount();
    fireEvent.change(screen.getByLabelText("Who is being paid"), { target: { value: payee } });
    fireEvent.change(screen.getByLabelText("Amount"), { target: { value: amount } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    const said = screen.getByRole("alert");
    const marked = screen.getByLabelText(field);
    expect([said.textContent, marked.getAttribute("aria-invalid"), marked.getAttribute("aria-describedby")?.split(" ").includes(said.id), document.activeElement]).toEqual([
      message,
      "true",
      true,
      marked,
    ]);
    expect(created()).toHaveLength(0);
  });

  test("a refusal that names a field marks it; the typed values stay", async () => {
    const details = { issues: [{ path: "documentNumber", code: "custom", message: "Document number: already booked" }] };
    rig.harness.standin.controls.addFault({ op: "createPayment", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "Document number: already booked", details }, times: 1 });
    const { onClose } = mount();
    fireEvent.change(screen.getByLabelText("Who is being paid"), { target: { value: "Hotel Mar" } });
    fireEvent.change(screen.getByLabelText("Amount"), { target: { value: "40" } });
    fireEvent.change(screen.getByLabelText("Document number"), { target: { value: "INV-7" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("Document number: already booked"));
    const number = screen.getByLabelText("Document number") as HTMLInputElement;
    expect([number.value, number.getAttribute("aria-invalid"), document.activeElement]).toEqual(["INV-7", "true", number]);
    expect(screen.getByLabelText("Amount").getAttribute("aria-invalid")).toBe("false");
    expect(onClose).not.toHaveBeenCalled();
  });

  test("a saved payment, its amount read as every money field reads one, reports and closes", async () => {
    const { onClose, onCreated } = mount();
    fireEvent.change(screen.getByLabelText("Who is being paid"), { target: { value: "Hotel Mar" } });
    fireEvent.change(screen.getByLabelText("Amount"), { target: { value: "€ 1.234,56" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onCreated).toHaveBeenCalledTimes(1);
    expect(created()[0]).toMatchObject({ amountMinor: 123_456, title: "Hotel Mar", currency: "EUR" });
  });
});

describe("several", () => {
  const grid = () => document.querySelector(".pay-grid") as HTMLElement;
  const rows = () => [...grid().querySelectorAll("tbody tr")] as HTMLElement[];
  const fill = (line: HTMLElement, payee: string, title: string, amount: string) => {
    fireEvent.change(within(line).getByLabelText("Payee"), { target: { value: payee } });
    fireEvent.change(within(line).getByLabelText("What it is for"), { target: { value: title } });
    fireEvent.change(within(line).getByLabelText("Amount"), { target: { value: amount } });
  };

  test("rows are saved one after another; a refused row stays alone, and the host still hears", async () => {
    const { onClose, onCreated } = mount();
    fireEvent.click(screen.getByRole("button", { name: "Several" }));
    fireEvent.click(screen.getByText("Another row"));
    const [good, refused, passedOver, alsoGood] = rows();
    fill(good as HTMLElement, "Hotel Mar", "", "100");
    // The server takes titles of at most 200 characters.
    fill(refused as HTMLElement, "Coach hire", "x".repeat(201), "50");
    fill(passedOver as HTMLElement, "Only a payee", "", "");
    fill(alsoGood as HTMLElement, "", "Ferry", "12,50");
    fireEvent.click(screen.getByRole("button", { name: "Save all" }));
    await waitFor(() => expect(screen.getByText("2 saved. 1 could not be — they are still here.")).toBeTruthy());
    expect(created().map((b) => b.title)).toEqual(["Hotel Mar", "x".repeat(201), "Ferry"]);
    expect(rows().map((r) => (within(r).getByLabelText("Payee") as HTMLInputElement).value)).toEqual(["Coach hire"]);
    expect(onCreated).toHaveBeenCalledTimes(1);
    expect(onClose).not.toHaveBeenCalled();
  });

  test("an amount typed that reads as none stops the save, naming its row", () => {
    mount();
    fireEvent.click(screen.getByRole("button", { name: "Several" }));
    const [good, misread] = rows();
    fill(good as HTMLElement, "Hotel Mar", "", "100");
    fill(misread as HTMLElement, "Coach hire", "", "0x10");
    fireEvent.click(screen.getByRole("button", { name: "Save all" }));
    expect(screen.getByText("Row 2, Amount: Write the amount in digits, such as 12.50")).toBeTruthy();
    expect(created()).toHaveLength(0);
  });

  test("with every row removed nothing is sent", () => {
    mount();
    fireEvent.click(screen.getByRole("button", { name: "Several" }));
    for (const button of screen.getAllByLabelText("Remove row")) fireEvent.click(button);
    fireEvent.click(screen.getByRole("button", { name: "Save all" }));
    expect(screen.getByText("Fill in at least one row: who, and how much.")).toBeTruthy();
    expect(created()).toHaveLength(0);
  });
});
