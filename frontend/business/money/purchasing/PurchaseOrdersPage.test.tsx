import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../../core/api/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { PurchaseOrdersPage } from "./PurchaseOrdersPage.js";

// Purchase orders against the stand-in, as an admin of the workspace.
const rig = screenRig({ login: "lhf-tomas" });
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => answered(rig, "the answers");
const message = () => document.querySelector(".banner-info")?.textContent ?? null;
const button = (name: string) => screen.getByRole("button", { name });
const type = (label: string, index: number, value: string) => {
  const field = screen.getAllByLabelText(label)[index] as HTMLInputElement;
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value } });
  fireEvent.blur(field);
};

async function newOrder() {
  render(<PurchaseOrdersPage />);
  await until(() => document.querySelector(".matrix") !== null, "the orders");
  fireEvent.click(button("New purchase order"));
  await idle();
}

async function step(name: string) {
  fireEvent.click(button(name));
  await idle();
}

test("a draft walks to received and raises its payable in the order's currency", async () => {
  await newOrder();
  const supplier = books().purchaseOrders[0]?.supplierContactId ?? "";
  fireEvent.change(screen.getByLabelText("Supplier"), { target: { value: supplier } });
  fireEvent.change(screen.getByLabelText("Currency"), { target: { value: "usd" } });
  fireEvent.change(screen.getByLabelText("Expected"), { target: { value: "2026-04-01" } });
  type("Description", 0, "Stretch film");
  type("Quantity", 0, "2,5");
  type("Unit price", 0, "3,33");
  fireEvent.click(button("Add a line"));
  // A price reads as every amount of the client does, its thousands separator included.
  type("Unit price", 1, "1.234,50");
  expect(screen.getByText(/^Total /).textContent).toBe("Total $1,242.83");
  // Letters make no price: the text stays, marked with why, and the line keeps the price it had.
  type("Unit price", 1, "abc");
  const misread = screen.getAllByLabelText("Unit price")[1] as HTMLInputElement;
  expect([misread.value, misread.getAttribute("aria-invalid")]).toEqual(["abc", "true"]);
  expect(document.getElementById(misread.getAttribute("aria-describedby") ?? "")?.textContent).toBe("Unit price: Write the amount in digits, such as 12.50");
  expect(screen.getByText(/^Total /).textContent).toBe("Total $1,242.83");
  type("Unit price", 1, "0");
  expect(screen.getByText(/^Total /).textContent).toBe("Total $8.33");
  await step("Raise the draft");
  expect(rig.callsOf("createPurchaseOrder")[0]?.[0]).toMatchObject({ currency: "USD", lines: [{ description: "Stretch film", quantity: 2.5, unitPriceMinor: 333 }] });
  expect([screen.getByRole("heading", { level: 1 }).textContent, message()]).toEqual(["Draft order", "Draft raised."]);

  await step("Request it");
  const order = books().purchaseOrders.find((o) => o.lines[0]?.description === "Stretch film");
  expect(order?.number).toMatch(/^PO-\d{4}$/);
  expect(screen.getByRole("heading", { level: 1 }).textContent).toBe(order?.number);
  await step("Approve");
  expect(screen.queryByRole("button", { name: "Save" })).toBeNull();
  expect((screen.getByLabelText("Currency") as HTMLInputElement).disabled).toBe(true);
  await step("Mark ordered");
  await step("Mark received");
  expect(screen.queryByRole("button", { name: "Cancel the order" })).toBeNull();
  await step("Raise the payable");
  expect(message()).toBe("Payable raised — it is in Finance → To pay.");
  const payable = books().payments.find((p) => p.documentNumber === order?.number);
  // Titled with the contact's own name, not the company the order lists.
  const contact = rig.harness.standin.state.world.contacts.find((c) => c.id === supplier)?.displayName;
  expect(payable).toMatchObject({ direction: "OUT", kind: "SUPPLIER", amountMinor: 833, currency: "USD", title: `${order?.number} — ${contact}`, dueDate: "2026-04-01" });
});

test("a received order without an expected date raises its payable, undated", async () => {
  const received = books().purchaseOrders.find((o) => o.number !== null && o.totalMinor > 0);
  if (!received) throw new Error("no numbered order seeded");
  Object.assign(received, { state: "RECEIVED", expectedAt: null });
  render(<PurchaseOrdersPage />);
  await until(() => document.querySelector(".matrix") !== null, "the orders");
  fireEvent.click(within(document.querySelector(".matrix") as HTMLElement).getByText(received.number ?? ""));
  await until(() => screen.queryByRole("button", { name: "Raise the payable" }) !== null, "the order");
  await idle();
  await step("Raise the payable");
  expect(message()).toBe("Payable raised — it is in Finance → To pay.");
  expect(books().payments.find((p) => p.documentNumber === received.number)).toMatchObject({ amountMinor: received.totalMinor, dueDate: null });
});

test("a draft whose create answers only its id is read back and goes on, raised once", async () => {
  const create = apiClient.createPurchaseOrder.bind(apiClient);
  vi.spyOn(apiClient, "createPurchaseOrder").mockImplementation(async (order) => ({ id: (await create(order)).id }));
  const before = books().purchaseOrders.length;
  await newOrder();
  type("Description", 0, "Pallet wrap");
  await step("Raise the draft");
  await until(() => screen.queryByRole("button", { name: "Request it" }) !== null, "the draft read back");
  expect([screen.getByRole("heading", { level: 1 }).textContent, message()]).toEqual(["Draft order", "Draft raised."]);
  expect((screen.getAllByLabelText("Description")[0] as HTMLInputElement).value).toBe("Pallet wrap");
  expect(screen.queryByRole("button", { name: "Raise the draft" })).toBeNull();
  await step("Request it");
  expect(books().purchaseOrders).toHaveLength(before + 1);
  expect(books().purchaseOrders[0]).toMatchObject({ state: "REQUESTED", lines: [{ description: "Pallet wrap" }] });
});
