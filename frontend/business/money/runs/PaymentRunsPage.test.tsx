import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../../core/api/index.js";
import { addFakeFiles } from "../../../core/desktop/testing/fakeFiles.js";
import { createFakeHost, type FakeHost } from "../../../core/desktop/testing/fakeHostBridge.js";
import { todayIsoDate } from "../../../core/money/index.js";
import { screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { PaymentRunsPage } from "./PaymentRunsPage.js";

// Payment runs against the stand-in, with a desktop shell whose save dialog the test answers.
const rig = screenRig();
let host: FakeHost | null = null;
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  host?.uninstall();
  host = null;
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => until(() => rig.unanswered() === 0, "the answers");
const banner = () => document.querySelector(".banner-info")?.textContent ?? null;

async function shown() {
  render(<PaymentRunsPage />);
  await until(() => document.querySelector(".data-table") !== null, "the candidates");
  await idle();
}

test("a run made of candidates with a blocked one is created, exported where the dialog points, and read back", async () => {
  const clearway = books().payments.find((p) => p.title === "Clearway customs clearance");
  if (!clearway) throw new Error("no approved payment seeded");
  // Without a payee it cannot be paid as it stands.
  clearway.counterpartyName = null;
  await shown();
  expect(screen.getByText(/approved and unbatched/).textContent).toMatch(/ · 1 incomplete$/);

  fireEvent.click(screen.getByLabelText("Include Clearway customs clearance"));
  fireEvent.click(screen.getByLabelText("Include Atlantic Box Lines container lease"));
  expect(screen.getByText(/selected ·/).textContent).toBe("2 selected · €450.00 + $1,800.00");
  expect(screen.getByText("1 incomplete — fix before exporting")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Payee" }));
  fireEvent.click(screen.getByRole("button", { name: "IBAN" }));
  expect(screen.getByText("Bank details go into the file only because you chose this.")).toBeTruthy();
  fireEvent.change(screen.getByLabelText("Batch name"), { target: { value: "  " } });
  fireEvent.click(screen.getByRole("button", { name: "Create run" }));
  await idle();
  const name = `Supplier payments ${todayIsoDate()}`;
  expect(rig.callsOf("createPaymentBatch")[0]?.[0]).toMatchObject({ name, columns: ["reference", "document_number", "amount", "currency", "due_date", "iban"] });
  expect(banner()).toBe(`${name} created with 2 items.`);
  expect(screen.queryByLabelText("Include Clearway customs clearance")).toBeNull();
  expect((screen.getByLabelText("Batch name") as HTMLInputElement).value).toBe(name);

  // The payee goes into the file once the run carries that column.
  const run = books().batches.find((b) => b.name === name);
  if (!run) throw new Error("the run was not made");
  run.columns = ["payee", "amount"];
  clearway.counterpartyName = "=HYPERLINK(\"http://evil\")";
  host = createFakeHost();
  const files = addFakeFiles(host);
  host.handle("plugin:dialog|save", () => "/srv/bank/run.csv");
  host.install();
  const row = screen.getByText(name, { selector: ".panel-list-main strong" }).closest("li") as HTMLElement;
  fireEvent.click(within(row).getByRole("button", { name: "Export CSV" }));
  await until(() => banner()?.endsWith("not paid until somebody confirms it here.") ?? false, "the export");
  expect(host.calls.find((call) => call.cmd === "plugin:dialog|save")?.args.defaultPath).toBe(`supplier-payments-${todayIsoDate()}.csv`);
  const written = new TextDecoder().decode(new Uint8Array(files.get("/srv/bank/run.csv") ?? []));
  expect(written.split("\r\n")).toEqual(["Payee,Amount", `"'=HYPERLINK(""http://evil"")","450.00"`, `"Atlantic Box Lines","1800.00"`, ""]);
  expect(within(row).getByText("exported")).toBeTruthy();
});

test("a failed write shows as a failed export, with no download in its place", async () => {
  await shown();
  host = createFakeHost();
  addFakeFiles(host);
  host.handle("plugin:dialog|save", () => "/srv/bank/run.csv");
  host.handle("plugin:fs|write_file", () => {
    throw "forbidden path: /srv/bank/run.csv";
  });
  host.install();
  const row = screen.getByText("Suppliers, this week", { selector: ".panel-list-main strong" }).closest("li") as HTMLElement;
  fireEvent.click(within(row).getByRole("button", { name: "Export CSV" }));
  await until(() => banner() !== null, "the export");
  expect(banner()).toBe("forbidden path: /srv/bank/run.csv");
});

test("confirming an exported run records the payments and closes it", async () => {
  const run = books().batches[0];
  if (!run) throw new Error("no run seeded");
  run.state = "EXPORTED";
  await shown();
  const row = screen.getByText(run.name, { selector: ".panel-list-main strong" }).closest("li") as HTMLElement;
  fireEvent.click(within(row).getByRole("button", { name: "Mark paid" }));
  expect((within(row).getByLabelText("Date paid") as HTMLInputElement).value).toBe(todayIsoDate());
  fireEvent.click(within(row).getByRole("button", { name: "Confirm paid" }));
  await until(() => banner() !== null, "the confirmation");
  expect(banner()).toBe("1 payment marked paid. The batch is closed.");
  expect(within(row).getByText("closed")).toBeTruthy();
});

test("candidates in the narrower shape keep their reference and their incomplete count", async () => {
  const candidate = { id: "6f1c2a9e-0d4b-4c1e-9a53-6f0e0c1d2b3a", payee: "Harbour Tugs Ltd", documentNumber: null, amountMinor: 9_000, currency: "EUR", dueDate: null, warnings: [] };
  vi.spyOn(apiClient, "paymentBatchCandidates").mockResolvedValue({
    items: [
      { ...candidate, reference: "Tug hire, March", blocked: true },
      { ...candidate, id: "0b7d4c2e-5f6a-4b8c-9d0e-1f2a3b4c5d6e", reference: "Pilotage, March", blocked: false },
    ],
  });
  await shown();
  expect(screen.getByText(/approved and unbatched/).textContent).toBe("2 approved and unbatched · 1 incomplete");
  expect(screen.getByText("Pilotage, March", { selector: "td" })).toBeTruthy();
  fireEvent.click(screen.getByLabelText("Include Tug hire, March"));
  expect(screen.getByText("1 incomplete — fix before exporting")).toBeTruthy();
});
