import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { buildCatalogueItem, buildManagementRecord, buildManagementRecordDetail, buildObjectType } from "../../core/contract/fixtures/index.js";
import { formatMoney } from "../../core/money/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { SalesLinesPanel } from "./SalesLinesPanel.js";

screenRig({ each: "stores" });
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const kindOf = (key: string) => buildObjectType({ key, systemKey: key, nameSingular: key.charAt(0).toUpperCase() + key.slice(1) });
const recordOf = (key: string, fields: Partial<Parameters<typeof buildManagementRecordDetail>[0]> = {}) =>
  buildManagementRecordDetail({ objectType: kindOf(key), currency: "EUR", ...fields });

async function shown(record: ReturnType<typeof recordOf>) {
  vi.spyOn(apiClient, "businessCatalogue").mockResolvedValue({
    items: [buildCatalogueItem({ name: "Customs clearance", unitPriceMinor: 9500, taxRateBasisPoints: 2500 }), buildCatalogueItem({ name: "Free text", unitPriceMinor: null, taxRateBasisPoints: null })],
  });
  render(<SalesLinesPanel record={record} />);
  await screen.findAllByRole("option", { hidden: true });
}
const head = () => document.querySelector(".sales-lines .panel-head .muted")?.textContent;
const row = (index: number) => document.querySelectorAll(".sales-lines-table tbody tr")[index] as HTMLElement;
const type = (index: number, label: string, value: string) => {
  const input = within(row(index)).getByLabelText(label);
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value } });
  fireEvent.blur(input);
};

describe("the sales lines panel", () => {
  test("a project shows nothing; a contract has lines and a save but no action", async () => {
    render(<SalesLinesPanel record={recordOf("project")} />);
    expect(document.querySelector(".sales-lines")).toBeNull();
    cleanup();
    await shown(recordOf("contract", { data: { lineItems: [{ description: "Frame", unitMinor: 100, taxBp: 550 }] } }));
    expect((within(row(0)).getByLabelText("Tax %") as HTMLInputElement).value).toBe("6");
    expect((within(row(0)).getByLabelText("Qty") as HTMLInputElement).value).toBe("1");
    type(0, "Qty", "2");
    expect(screen.getByRole("button", { name: "Save lines" })).toBeTruthy();
    expect(document.querySelector(".drawer-actions")).toBeNull();
  });

  test("lines typed with decimal commas and from the catalogue give totals in the panel's currency, and are saved", async () => {
    const update = vi.spyOn(apiClient, "managementUpdateRecord").mockResolvedValue({});
    await shown(recordOf("booking", { data: { lineItems: [] } }));
    expect(head()).toBe("Nothing priced yet");
    expect(screen.queryByRole("button", { name: "Save lines" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /Add a line/ }));
    fireEvent.click(screen.getByRole("button", { name: /Add a line/ }));
    type(0, "Qty", "3");
    type(0, "Unit", "10,00");
    type(0, "Tax %", "21");
    fireEvent.change(within(row(1)).getByLabelText("Description"), { target: { value: "customs clearance" } });
    type(1, "Unit", "5");
    type(1, "Qty", "12,5");
    expect((within(row(1)).getByLabelText("Unit") as HTMLInputElement).value).toBe("5.00");
    fireEvent.change(within(row(1)).getByLabelText("Description"), { target: { value: "Customs clearance" } });
    expect((within(row(1)).getByLabelText("Unit") as HTMLInputElement).value).toBe("95.00");
    expect((within(row(1)).getByLabelText("Tax %") as HTMLInputElement).value).toBe("25");
    fireEvent.change(screen.getByLabelText("Currency"), { target: { value: "sek" } });
    const [subtotal, tax] = [3000 + 118_750, 630 + 29_688];
    expect(head()).toBe(`${formatMoney(subtotal, "SEK")} + ${formatMoney(tax, "SEK")} tax = ${formatMoney(subtotal + tax, "SEK")}`);
    fireEvent.click(screen.getByRole("button", { name: "Save lines" }));
    expect(update).toHaveBeenCalledWith(expect.any(String), {
      data: { lineItems: [{ description: "", qty: 3, unitMinor: 1000, taxBp: 2100 }, { description: "Customs clearance", qty: 12.5, unitMinor: 9500, taxBp: 2500 }] },
      amountMinor: subtotal + tax,
      currency: "SEK",
    });
  });

  test("lines that total 0 save with no amount; removing the last line leaves nothing priced", async () => {
    const update = vi.spyOn(apiClient, "managementUpdateRecord").mockResolvedValue({});
    await shown(recordOf("quote", { data: { lineItems: [{ description: "Free", qty: 1, unitMinor: 0, taxBp: 0 }] } }));
    fireEvent.click(within(row(0)).getByRole("button", { name: "Remove line" }));
    expect(head()).toBe("Nothing priced yet");
    fireEvent.click(screen.getByRole("button", { name: "Save lines" }));
    expect(update).toHaveBeenCalledWith(expect.any(String), { data: { lineItems: [] }, amountMinor: null, currency: "EUR" });
  });

  test("a quote converts to a booking with the unsaved lines and opens it", async () => {
    const booking = buildManagementRecord();
    const create = vi.spyOn(apiClient, "managementCreateRecord").mockResolvedValue(booking);
    const open = vi.spyOn(useManagementStore.getState(), "openRecord");
    const quote = recordOf("quote", { code: "QUO-1", data: { lineItems: [] } });
    await shown(quote);
    fireEvent.click(screen.getByRole("button", { name: /Add a line/ }));
    type(0, "Unit", "4");
    fireEvent.click(screen.getByRole("button", { name: "Convert to a booking" }));
    await vi.waitFor(() => expect(open).toHaveBeenCalledWith(booking.id));
    expect(create.mock.calls[0]?.[0]).toMatchObject({ objectKey: "booking", amountMinor: 400, data: { convertedFrom: "QUO-1", lineItems: [{ unitMinor: 400 }] } });
  });

  test("raising the receivable: disabled with nothing to collect, then the message or the failure in the panel", async () => {
    await shown(recordOf("booking", { amountMinor: null, data: {} }));
    expect((screen.getByRole("button", { name: "Raise the receivable" }) as HTMLButtonElement).disabled).toBe(true);
    cleanup();
    const create = vi.spyOn(apiClient, "createPayment").mockResolvedValueOnce({}).mockRejectedValueOnce(new Error(""));
    await shown(recordOf("proforma", { amountMinor: 12_000, data: { client: "Hotel Mar" } }));
    const raise = screen.getByRole("button", { name: "Raise the receivable" });
    fireEvent.click(raise);
    expect(await screen.findByText("Receivable raised — it is in Finance → To collect.")).toBeTruthy();
    expect(create.mock.calls[0]?.[0]).toMatchObject({ amountMinor: 12_000, counterpartyName: "Hotel Mar", currency: "EUR" });
    fireEvent.click(raise);
    expect(await screen.findByText("That could not be raised")).toBeTruthy();
  });
});
