import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../../core/api/index.js";
import { addFakeFiles, FAKE_DOWNLOADS } from "../../../core/desktop/testing/fakeFiles.js";
import { createFakeHost, type FakeHost } from "../../../core/desktop/testing/fakeHostBridge.js";
import { todayIsoDate } from "../../../core/money/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { formatDate } from "../../../shell/dates.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { PaymentRunsPage } from "./PaymentRunsPage.js";
import * as paymentRuns from "./paymentRuns.js";

// Each candidate row works out its warnings once as it is drawn: the spy counts the rows drawn.
vi.mock("./paymentRuns.js", async (actual) => {
  const module = await actual<typeof paymentRuns>();
  return { ...module, shownWarnings: vi.fn(module.shownWarnings) };
});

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
const idle = () => answered(rig, "the answers");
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
  // A due day reads as a date, the way every other money screen writes one.
  const due = screen.getByLabelText("Include Clearway customs clearance").closest("tr")?.children[5];
  expect(due?.textContent).toBe(formatDate(clearway.dueDate));
  expect(due?.textContent).not.toMatch(/^\d{4}-\d{2}-\d{2}$/);

  fireEvent.click(screen.getByLabelText("Include Clearway customs clearance"));
  fireEvent.click(screen.getByLabelText("Include Atlantic Box Lines container lease"));
  expect(screen.getByText(/selected ·/).textContent).toBe("2 selected · €450.00 + $1,800.00");
  expect(screen.getByText("1 incomplete — fix before exporting")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Payee" }));
  // A row reads complete only while it fills every column chosen: the stand-in has no IBANs.
  const missing = () => screen.getByLabelText("Include Atlantic Box Lines container lease").closest("tr")?.children[6]?.textContent;
  expect(missing()).toBe("complete");
  fireEvent.click(screen.getByRole("button", { name: "IBAN" }));
  expect(screen.getByText("Bank details go into the file only because you chose this.")).toBeTruthy();
  expect(missing()).toBe("No IBAN on file");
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
  expect(await within(row).findByText("exported")).toBeTruthy();
});

describe("the bank file of a run", () => {
  const openRun = () => books().batches.find((b) => b.name === "Suppliers, this week");
  const rowOf = () => screen.getByText("Suppliers, this week", { selector: ".panel-list-main strong" }).closest("li") as HTMLElement;
  const exportIt = async () => {
    fireEvent.click(within(rowOf()).getByRole("button", { name: "Export CSV" }));
    await idle();
    await until(() => rowOf().querySelector("[aria-busy]") === null, "the export");
    await answered(rig, "the export");
  };
  /** A desktop shell whose save dialog answers `picked`, and whose disk refuses the paths `refused` matches. */
  const desktop = (picked: string | null, refused?: RegExp) => {
    host = createFakeHost();
    const files = addFakeFiles(host);
    host.handle("plugin:dialog|save", () => picked);
    host.handle("plugin:fs|write_file", ({ path, contents }) => {
      if (refused?.test(String(path))) throw `forbidden path: ${String(path)}`;
      files.set(String(path), Array.from(contents as Uint8Array));
      return null;
    });
    host.install();
    return files;
  };

  test("a cancelled save dialog exports nothing: the run stays open with its button", async () => {
    await shown();
    desktop(null);
    await exportIt();
    expect(rig.callsOf("exportPaymentBatch")).toHaveLength(0);
    expect(openRun()?.state).toBe("OPEN");
    expect(within(rowOf()).getByRole("button", { name: "Export CSV" })).toBeTruthy();
    expect(banner()).toBeNull();
  });

  test("a save dialog that fails exports nothing and says why", async () => {
    await shown();
    desktop(null);
    host?.handle("plugin:dialog|save", () => {
      throw "no display for the dialog";
    });
    await exportIt();
    expect(rig.callsOf("exportPaymentBatch")).toHaveLength(0);
    expect(openRun()?.state).toBe("OPEN");
    expect(banner()).toBe("no display for the dialog");
  });

  test("a file that cannot be written where the user chose goes into Downloads, and the list shows the run exported", async () => {
    await shown();
    const files = desktop("/srv/bank/run.csv", /^\/srv\//);
    await exportIt();
    expect(files.has("/srv/bank/run.csv")).toBe(false);
    const kept = `${FAKE_DOWNLOADS}/suppliers-this-week.csv`;
    expect(new TextDecoder().decode(new Uint8Array(files.get(kept) ?? []))).toContain("Payee");
    expect(banner()).toBe(
      "Suppliers, this week exported. Its file could not be written where you chose (forbidden path: /srv/bank/run.csv), so it is in Downloads as suppliers-this-week.csv. It is not paid until somebody confirms it here.",
    );
    expect(await within(rowOf()).findByText("exported")).toBeTruthy();
  });

  test("a file that can be written nowhere says so, and the list shows the run exported", async () => {
    await shown();
    desktop("/srv/bank/run.csv", /./);
    await exportIt();
    expect(banner()).toBe("Suppliers, this week is exported, but its bank file could not be written: forbidden path: /srv/bank/run.csv.");
    expect(await within(rowOf()).findByText("exported")).toBeTruthy();
    expect(within(rowOf()).queryByRole("button", { name: "Export CSV" })).toBeNull();
  });

  test("in the web view the file is a CSV download under the run's name", async () => {
    await shown();
    const blobs: Blob[] = [];
    Object.assign(URL, { createObjectURL: (blob: Blob) => (blobs.push(blob), "blob:run"), revokeObjectURL: () => {} });
    const names: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      names.push(this.download);
    });
    await exportIt();
    expect(names).toEqual(["suppliers-this-week.csv"]);
    expect(blobs[0]?.type).toBe("text/csv;charset=utf-8");
    expect(await blobs[0]?.text()).toContain("Payee");
    expect(banner()).toBe("Suppliers, this week exported. It is not paid until somebody confirms it here.");
  });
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
  expect(await within(row).findByText("closed")).toBeTruthy();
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

test("1,503 candidates draw the rows within reach of the view, and a tick draws again only the row it ticks", async () => {
  const items = Array.from({ length: 1_503 }, (_, n) => ({
    id: `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`, payee: `Carrier ${n}`, documentNumber: null, amountMinor: 1_000 + n, currency: "EUR", dueDate: "2026-03-01", warnings: [], reference: `Haulage ${n}`, blocked: false,
  }));
  vi.spyOn(apiClient, "paymentBatchCandidates").mockResolvedValue({ items });
  await shown();
  const drawn = document.querySelectorAll(".data-table tbody tr[aria-rowindex]");
  expect(drawn.length).toBeGreaterThan(0);
  expect(drawn.length).toBeLessThan(100);
  expect(screen.getByText(/approved and unbatched/).textContent).toBe("1503 approved and unbatched");

  vi.mocked(paymentRuns.shownWarnings).mockClear();
  fireEvent.click(screen.getByLabelText("Include Haulage 3"));
  expect(screen.getByText(/selected ·/).textContent).toBe("1 selected · €10.03");
  expect(vi.mocked(paymentRuns.shownWarnings).mock.calls.map(([candidate]) => candidate.id)).toEqual([items[3]?.id]);
});
