import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import type { CreatePaymentRequest } from "../../../core/contract/index.js";
import { useNavigationStore } from "../../../core/stores/index.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { announceChanges } from "../../../core/api/index.js";
import { useNoticeStore } from "../../../core/notices/noticeStore.js";
import { ReferencePaymentsPanel, type SendPaymentsDialogProps } from "./index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";

let referenceId: string;
const rig = screenRig();
beforeEach(async () => {
  const books = rig.harness.standin.state.books(demoIds.organization);
  const withPayments = new Set(books.payments.map((p) => p.referenceId));
  const free = rig.harness.standin.state.world.references.find((r) => r.organizationId === demoIds.organization && !withPayments.has(r.id));
  if (!free) throw new Error("no reference without payments");
  referenceId = free.id;
});
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
// A write button's label is the text it shows, not the one it holds for while it runs.
const label = (b: HTMLButtonElement) => (b.querySelector(".write-button-text:not(.is-hidden)") ?? b).textContent ?? "";
const button = (name: string | RegExp, within: HTMLElement = document.body) =>
  [...within.querySelectorAll("button")].find((b) => (typeof name === "string" ? label(b) === name : name.test(label(b)))) as HTMLButtonElement;
const column = (title: string) => screen.getByText(title).closest(".payments-panel-column") as HTMLElement;
const cardTitles = (title: string) => [...column(title).querySelectorAll(".payments-card-head strong")].map((e) => e.textContent);
const loads = () => rig.callsOf("referencePayments").length;

/** A payment of the reference made on the server, with its record changed as given. */
async function serverPayment(body: Partial<CreatePaymentRequest>, change: Record<string, unknown> = {}) {
  const { id } = (await rig.context.api.createPayment({ direction: "OUT", kind: "SUPPLIER", title: "Hotel Mar", counterpartyName: "Hotel Mar", amountMinor: 10_000, currency: "EUR", referenceId, ...body })) as { id: string };
  Object.assign(books().payments.find((p) => p.id === id) ?? {}, change);
  return id;
}

async function mount(props: { sendDialog?: (props: SendPaymentsDialogProps) => null } = {}) {
  rig.calls.length = 0;
  render(<ReferencePaymentsPanel referenceId={referenceId} {...props} />);
  await until(() => loads() === 1, "the payments");
  await answered(rig, "the payments");
  await waitFor(() => expect(screen.queryByText("Loading…")).toBeNull());
}

describe("rows", () => {
  test("while loading, two empty columns under Loading…; with nothing, the empty text", async () => {
    rig.calls.length = 0;
    render(<ReferencePaymentsPanel referenceId={referenceId} />);
    expect(screen.getByText("Loading…")).toBeTruthy();
    expect(document.querySelectorAll(".payments-panel-column .payments-panel-empty").length).toBe(2);
    await waitFor(() => expect(screen.getByText(/^No payments yet\./)).toBeTruthy());
    expect(document.querySelector(".count")?.textContent).toBe("0");
  });

  test("payments fall into money out and money in, counted in the head", async () => {
    await serverPayment({ title: "Ferry", counterpartyName: null });
    await serverPayment({ direction: "IN", kind: "CLIENT", title: "Nordvik deposit", counterpartyName: "Nordvik Timber AB" });
    await serverPayment({ counterpartyName: "Hotel Sol" });
    await mount();
    expect(cardTitles("Money out")).toEqual(["Ferry", "Hotel Sol"]);
    expect(cardTitles("Money in")).toEqual(["Nordvik Timber AB"]);
    expect(document.querySelector(".count")?.textContent).toBe("3");
    expect(screen.queryByText(/^No payments yet\./)).toBeNull();
  });

  test("a failed read shows its message above the empty columns", async () => {
    rig.harness.standin.controls.addFault({ op: "referencePayments", kind: "status", status: 503, envelope: { code: "DOWN", message: "Books are closed" }, times: 1 });
    await mount();
    expect(document.querySelector(".payments-panel > p.muted.small")?.textContent).toBe("Books are closed");
    expect(document.querySelectorAll(".payments-panel-empty").length).toBe(2);
  });

  test("Open payment switches to the payments view focused on it", async () => {
    const id = await serverPayment({});
    await mount();
    fireEvent.click(button("Open payment"));
    expect([useNavigationStore.getState().view, useNavigationStore.getState().focusPaymentId]).toEqual(["payments", id]);
  });
});

describe("adding by hand", () => {
  const field = (label: string) => screen.getByLabelText(label, { exact: false }) as HTMLInputElement;
  const fill = (values: Record<string, string>) => {
    for (const [label, value] of Object.entries(values)) fireEvent.change(field(label), { target: { value } });
  };

  test.each<[string, Record<string, string>, string]>([
    ["an empty name comes before a bad amount", { "Pay to": "  ", Amount: "" }, "Who is it with?"],
    ["an amount of zero", { "Pay to": "Hotel Sol", Amount: "0,00" }, "Amount: Give an amount above zero"],
    ["an amount with a letter in it", { "Pay to": "Hotel Sol", Amount: "1e3" }, "Amount: Write the amount in digits, such as 12.50"],
    ["no currency", { "Pay to": "Hotel Sol", Amount: "40", Currency: "" }, "Currency: required"],
  ])("%s: the form says so and sends nothing", async (_case, values, text) => {
    await mount();
    fireEvent.click(button(/Add$/));
    fill(values);
    fireEvent.click(button("Add payable"));
    expect(document.querySelector(".payments-add .auth-error")?.textContent).toBe(text);
    expect(rig.callsOf("createPayment")).toEqual([]);
  });

  test.each<[string, string, Record<string, string>, Partial<CreatePaymentRequest>]>([
    ["money out with a due date", "Add", { "Pay to": "  Hotel Sol ", Amount: "1.234,56", Currency: "usd", "Due date": "2025-06-01" },
      { direction: "OUT", kind: "SUPPLIER", title: "Hotel Sol", counterpartyName: "Hotel Sol", amountMinor: 123456, currency: "USD", dueDate: "2025-06-01", dueSource: "MANUAL" }],
    ["money in without one", "Money in", { "Collect from": "Nordvik", Amount: "4250,00" },
      { direction: "IN", kind: "CLIENT", title: "Nordvik", counterpartyName: "Nordvik", amountMinor: 425000, currency: "EUR", dueDate: null, dueSource: null }],
  ])("%s: sent as parsed, then the form closes and the card shows", async (_case, opener, values, sent) => {
    await mount();
    fireEvent.click(opener === "Add" ? button(/Add$/) : within(column(opener)).getByText("Add one"));
    expect(screen.queryByText(/^No payments yet\./)).toBeNull();
    fill(values);
    if (values.Currency) expect(field("Currency").value).toBe("USD");
    fireEvent.click(button("Add payable"));
    await until(() => loads() === 2, "the reload");
    await answered(rig, "the reload");
    expect(rig.callsOf("createPayment")).toEqual([[{ ...sent, referenceId }]]);
    await waitFor(() => expect(document.querySelector(".payments-add")).toBeNull());
    expect(cardTitles(sent.direction === "OUT" ? "Money out" : "Money in")).toEqual([sent.title]);
  });

  test("a refusal shows the server's message and keeps what was typed", async () => {
    await mount();
    fireEvent.click(button(/Add$/));
    fill({ "Pay to": "Hotel Sol", Amount: "12,50", Currency: "EU" });
    fireEvent.click(button("Add payable"));
    await waitFor(() => expect(document.querySelector(".payments-add .auth-error")).toBeTruthy());
    expect(document.querySelector(".payments-add .auth-error")?.textContent).not.toBe("");
    expect([field("Pay to").value, field("Amount").value, field("Currency").value]).toEqual(["Hotel Sol", "12,50", "EU"]);
  });
});

describe("confirming and sending", () => {
  /** What a payment read from a document is until a person confirms it. */
  const unconfirmed = { confirmed: false, confirmedAt: null };

  test("confirming the amount reloads the card without the review line", async () => {
    const id = await serverPayment({}, unconfirmed);
    await mount();
    fireEvent.click(button("Confirm amount"));
    await until(() => loads() === 2, "the reload");
    await answered(rig, "the reload");
    expect(rig.callsOf("confirmPayment")).toEqual([[id]]);
    await waitFor(() => expect(button("Confirm amount")).toBeUndefined());
    expect(screen.queryByText("Zarim read this amount. Confirm it before sending it on.")).toBeNull();
  });

  test("a refused confirmation reaches the notices and frees the button", async () => {
    await serverPayment({}, unconfirmed);
    await mount();
    useNoticeStore.setState({ notices: [] });
    rig.harness.standin.controls.addFault({ op: "confirmPayment", kind: "status", status: 409, envelope: { code: "STATE", message: "Too late" }, times: 1 });
    fireEvent.click(button("Confirm amount"));
    await act(() => until(() => useNoticeStore.getState().notices.length === 1, "the notice"));
    expect(useNoticeStore.getState().notices[0]?.message).toBe("Too late");
    await waitFor(() => expect(button("Confirm amount").disabled).toBe(false));
  });

  test("the head sends every sendable payment once there are two; the send's change reloads the list", async () => {
    const shown: SendPaymentsDialogProps[] = [];
    const sendDialog = (props: SendPaymentsDialogProps) => {
      shown.push(props);
      return null;
    };
    const first = await serverPayment({});
    await mount({ sendDialog });
    expect(button(/^Send \d/)).toBeUndefined();
    cleanup();

    const second = await serverPayment({ direction: "IN", kind: "CLIENT" });
    await serverPayment({}, { status: "PAID" });
    await mount({ sendDialog });
    fireEvent.click(button("Send 2"));
    expect(shown.at(-1)?.payments.map((p) => p.id)).toEqual([first, second]);
    act(() => shown.at(-1)?.onClose());
    expect(loads()).toBe(1);

    fireEvent.click(button("Send to Finance", column("Money in")));
    expect(shown.at(-1)?.payments.map((p) => p.id)).toEqual([second]);
    const count = shown.length;
    // What the dialog's send announces once the server took it.
    act(() => {
      announceChanges(["payments", "approvals/"]);
      shown.at(-1)?.onSent();
    });
    await until(() => loads() === 2, "the reload");
    await answered(rig, "the reload");
    expect(shown.length).toBe(count);
  });
});
