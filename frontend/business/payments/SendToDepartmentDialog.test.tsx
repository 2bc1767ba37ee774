import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { randomUUID } from "node:crypto";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { Payment } from "../../core/contract/index.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { SendToDepartmentDialog } from "./index.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
function portside() {
  const found = books().payments.find((p) => p.title.startsWith("Portside"));
  if (!found) throw new Error("no seeded payment");
  return found;
}

/** Pending copies of a seeded payment of money out, kept on the server. */
function pendingPayments(count: number, change: Partial<Payment> = {}): Payment[] {
  const made = Array.from({ length: count }, (_, i) => ({ ...portside(), id: randomUUID(), title: `Copy ${i + 1}`, counterpartyName: `Supplier ${i + 1}`, amountMinor: 10_000, ...change }));
  books().payments.push(...made);
  return made.map((p) => ({ ...p, actions: ["send"] }));
}

const sendButton = () => screen.getByRole("button", { name: "Send" }) as HTMLButtonElement;

async function mount(payments: Payment[]) {
  const onSent = vi.fn();
  render(<SendToDepartmentDialog payments={payments} onClose={() => {}} onSent={onSent} />);
  await waitFor(() => expect(rig.callsOf("paymentDestination")).toHaveLength(1));
  return onSent;
}

describe("where it goes", () => {
  test("the first payment's recommendation stands; elsewhere shows every department for good", async () => {
    await mount(pendingPayments(1));
    const card = await screen.findByText(/^Recommended · /);
    const routed = books().routes.find((r) => r.direction === "OUT" && r.kind === "SUPPLIER")?.departmentName ?? "";
    expect(card.closest(".is-recommended")?.querySelector("strong")?.textContent).toBe(routed);
    expect(sendButton().disabled).toBe(false);
    fireEvent.click(screen.getByText("Send elsewhere…"));
    const choices = document.querySelector(".send-payment-choices") as HTMLElement;
    expect(within(choices).getAllByRole("radio").length).toBeGreaterThan(1);
    const finance = within(choices).getByText(routed).closest("label") as HTMLElement;
    expect(finance.className).toContain("is-active");
  });

  test("with no recommendation nothing is chosen and Send waits for a department", async () => {
    books().routes.splice(0);
    await mount(pendingPayments(1));
    await waitFor(() => expect(screen.getAllByRole("radio").length).toBeGreaterThan(1));
    expect(sendButton().disabled).toBe(true);
    fireEvent.click(screen.getAllByRole("radio")[0] as HTMLElement);
    expect(sendButton().disabled).toBe(false);
  });
});

describe("sending", () => {
  test("a note typed past its longest stops at it, counted, and goes whole", async () => {
    await mount(pendingPayments(1));
    await screen.findByText(/^Recommended · /);
    const note = screen.getByPlaceholderText("The context is already attached — only add what it does not say.") as HTMLTextAreaElement;
    const typed = await typePastLimit(note, 2000);
    expect([note.value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, 2000), "2000 / 2000"]);
    fireEvent.click(sendButton());
    await waitFor(() => expect(rig.callsOf("sendPayments")).toHaveLength(1));
    expect(rig.callsOf("sendPayments")[0]?.[0]).toMatchObject({ note: typed.slice(0, 2000) });
  });

  test("mismatches must be acknowledged, and the request says so", async () => {
    const payments = [...pendingPayments(2, { checkOutcome: "MISMATCH" }), ...pendingPayments(1)];
    const onSent = await mount(payments);
    await screen.findByText(/^Recommended · /);
    expect(screen.getByText("2 of these do not match the contract. Send them anyway.")).toBeTruthy();
    expect(sendButton().disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox"));
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "   " } });
    fireEvent.click(sendButton());
    await waitFor(() => expect(onSent).toHaveBeenCalled());
    expect(rig.callsOf("sendPayments")[0]?.[0]).toMatchObject({ paymentIds: payments.map((p) => p.id), acknowledgeMismatch: true, note: null });
  });

  test("120 payments go in three requests of at most 50, and all arrive", async () => {
    const payments = pendingPayments(120);
    const onSent = await mount(payments);
    await screen.findByText(/^Recommended · /);
    expect(screen.getByText("Send 120 payments")).toBeTruthy();
    fireEvent.click(sendButton());
    await waitFor(() => expect(onSent).toHaveBeenCalled());
    expect(rig.callsOf("sendPayments").map(([body]) => (body as { paymentIds: string[] }).paymentIds.length)).toEqual([50, 50, 20]);
    const ids = new Set(payments.map((p) => p.id));
    expect(books().payments.filter((p) => ids.has(p.id) && p.status === "SENT")).toHaveLength(120);
  });

  test("a refused batch keeps only its payments, says how many went, and does not report sent", async () => {
    const payments = pendingPayments(60);
    // The second batch holds one that is no longer pending.
    Object.assign(books().payments.find((p) => p.id === payments[55]?.id) ?? {}, { status: "PAID" });
    const onSent = await mount(payments);
    await screen.findByText(/^Recommended · /);
    fireEvent.click(sendButton());
    await waitFor(() => expect(screen.getByText(/^50 sent\. 10 could not be — /)).toBeTruthy());
    expect(onSent).not.toHaveBeenCalled();
    expect(screen.getByText("Send 10 payments")).toBeTruthy();
  });
});
