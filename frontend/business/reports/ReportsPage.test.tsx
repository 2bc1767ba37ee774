import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { apiClient } from "../../core/api/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { catchDownloads } from "../testing/downloads.js";
import { ReportsPage } from "./ReportsPage.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const report = (title: string) => screen.getByText(title, { selector: ".report > h3" }).closest(".report") as HTMLElement;
const widths = (title: string) => [...report(title).querySelectorAll<HTMLElement>(".report-fill")].map((fill) => fill.style.width);
const shown = async () => {
  render(<ReportsPage />);
  await until(() => document.querySelector(".reports .report") !== null, "the reports");
};

test("bars follow the largest value: 2 % at least, 0 % when nothing is above 0", async () => {
  await shown();
  expect(widths("People by department")).toEqual(["100%", "2%"]);
  expect(widths("Idle equipment")).toEqual(["0%", "0%"]);
  expect(widths("Payments by month")).toEqual(["100%", "79%", "2%"]);
});

test("money shows in whole units, in EUR when the row names no currency", async () => {
  await shown();
  const values = [...report("Payments by month").querySelectorAll(".report-value")].map((value) => value.textContent);
  expect(values).toEqual(["€1,235", "€980", "€0"]);
});

test("a known report opens its rows; an unknown one only exports", async () => {
  await shown();
  expect(within(report("Idle equipment")).queryByRole("button", { name: "Open the rows" })).toBeNull();
  fireEvent.click(within(report("Payments by month")).getByRole("button", { name: "Open the rows" }));
  expect(useManagementStore.getState().page).toBe("finance.dashboard");
});

test("each report exports under its key, with its figures", async () => {
  await shown();
  const files = catchDownloads();
  fireEvent.click(within(report("Payments by month")).getByRole("button", { name: "Export CSV" }));
  fireEvent.click(within(report("Margins by region")).getByRole("button", { name: "Export CSV" }));
  await until(() => files.length === 2, "the downloads");
  expect(files.map((file) => file.name)).toEqual(["payments_by_month.csv", "marginsbyregion2025.csv"]);
  expect(await files[0]?.text()).toBe('Label,Value,Count\r\nOctober,1234.56,4\r\nNovember,980.00,3\r\n"December, so far",0.00,0');
  expect(await files[1]?.text()).toBe('Label,Value,Count\r\n"North, ""core""",-25.00,2');
  await until(() => within(report("Payments by month")).queryByRole("status") !== null, "the note");
  expect(within(report("Payments by month")).getByRole("status").textContent).toBe("payments_by_month.csv saved to Downloads");
  vi.spyOn(URL, "createObjectURL").mockImplementation(() => {
    throw new Error("No room left for the file");
  });
  fireEvent.click(within(report("Idle equipment")).getByRole("button", { name: "Export CSV" }));
  await until(() => within(report("Idle equipment")).queryByRole("status") !== null, "the failure");
  expect(within(report("Idle equipment")).getByRole("status").textContent).toBe("The file was not saved: No room left for the file");
});

test("no report at all says so; a failed read shows the banner alone", async () => {
  rig.harness.standin.controls.addFault({ op: "businessReports", kind: "status", status: 503, envelope: null, times: 1 });
  render(<ReportsPage />);
  await until(() => document.querySelector(".banner-warn") !== null, "the banner");
  expect(document.querySelector(".report")).toBeNull();
  cleanup();
  vi.spyOn(apiClient, "businessReports").mockResolvedValue({ reports: [] });
  render(<ReportsPage />);
  await until(() => screen.queryByText(/^Nothing to report on yet\./) !== null, "the empty line");
});
