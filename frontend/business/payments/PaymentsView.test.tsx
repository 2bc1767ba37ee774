import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { useNavigationStore } from "../../core/stores/index.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { catchDownloads } from "../testing/downloads.js";
import { PaymentsView } from "./index.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const rowNames = () => [...document.querySelectorAll(".payments-row-text strong")].map((e) => e.textContent);
const lastListQuery = () => rig.callsOf("payments").at(-1)?.[0] as Record<string, unknown>;

async function mount(props: Parameters<typeof PaymentsView>[0] = {}) {
  render(<PaymentsView {...props} />);
  await waitFor(() => expect(rowNames().length).toBeGreaterThan(0));
}

describe("the list", () => {
  test("the Overdue tile picks Due soon; a search of spaces sends none", async () => {
    await mount();
    fireEvent.click(screen.getByText("Overdue").closest("button") as HTMLElement);
    await waitFor(() => expect(lastListQuery()).toMatchObject({ filter: "due_soon" }));
    expect(screen.getByRole("tab", { name: "Due soon" }).getAttribute("aria-selected")).toBe("true");
    fireEvent.change(screen.getByPlaceholderText("Supplier, client or title"), { target: { value: "   " } });
    await waitFor(() => expect(rig.callsOf("payments").length).toBeGreaterThan(2));
    expect(lastListQuery().search).toBeUndefined();
  });

  test("a failed load keeps the list under the banner", async () => {
    await mount();
    const before = rowNames();
    rig.harness.standin.controls.addFault({ op: "paymentSummary", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The ledger is asleep" }, times: 1 });
    fireEvent.click(screen.getByRole("tab", { name: "Paid" }));
    await waitFor(() => expect(screen.getByText("The ledger is asleep")).toBeTruthy());
    expect(rowNames()).toEqual(before);
  });

  test("a payment asked for elsewhere opens even when it is not listed", async () => {
    await mount({ fixedDirection: "IN" });
    const out = books().payments.find((p) => p.title.startsWith("Clearway"));
    act(() => useNavigationStore.getState().openPayment(out?.id ?? ""));
    await waitFor(() => expect(document.querySelector(".payments-detail-head h2")?.textContent).toBe("Clearway Customs Brokers"));
    expect(useNavigationStore.getState().focusPaymentId).toBeNull();
    expect(rowNames()).not.toContain("Clearway Customs Brokers");
  });

  test("the export asks for the direction alone and saves payments.csv", async () => {
    const downloads = catchDownloads();
    await mount({ fixedDirection: "OUT" });
    fireEvent.click(screen.getByRole("tab", { name: "Pending" }));
    fireEvent.click(screen.getByText("Export"));
    await waitFor(() => expect(downloads.map((d) => d.name)).toEqual(["payments.csv"]));
    expect(await downloads[0]?.text()).toMatch(/^id,direction,status/);
  });
});

describe("selection", () => {
  test("only sendable payments can be picked; a send empties the selection and reloads", async () => {
    await mount();
    const boxes = screen.getAllByRole("checkbox");
    const pending = books().payments.filter((p) => p.status === "PENDING");
    expect(boxes.map((b) => b.getAttribute("aria-label"))).toEqual(expect.arrayContaining(pending.map((p) => `Select ${p.title}`)));
    expect(boxes).toHaveLength(pending.length);
    for (const box of boxes) fireEvent.click(box);
    const bar = document.querySelector(".payments-bulk") as HTMLElement;
    expect(within(bar).getByText(`${pending.length} selected`)).toBeTruthy();
    fireEvent.click(within(bar).getByText("Send to a department"));
    const dialog = await screen.findByRole("dialog", { name: "Send payment" });
    await within(dialog).findByText(/^Recommended · /);
    fireEvent.click(within(dialog).getByRole("button", { name: "Send" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() => expect(document.querySelector(".payments-bulk")).toBeNull());
    // The reload may show the offline copy first; the server's answer has nothing left to send.
    await waitFor(() => expect(screen.queryAllByRole("checkbox")).toHaveLength(0));
  });
});
