import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { buildReference } from "../../core/contract/fixtures/index.js";
import { formatMoney } from "../../core/money/index.js";
import { formatDate } from "../../shell/dates.js";
import { useManagementStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { OperationsWorkPage } from "./OperationsWorkPage.js";

screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

async function shown(references: ReturnType<typeof buildReference>[]) {
  const read = vi.spyOn(apiClient, "references").mockResolvedValue(references);
  render(<OperationsWorkPage />);
  await until(() => document.querySelector(".operations-work, .state-card, .banner-warn") !== null, "the board");
  return read;
}
const cells = (title: string) => [...(screen.getByText(title).closest("tr") as HTMLElement).querySelectorAll("td")].map((cell) => cell.textContent);

describe("the work in progress board", () => {
  test("asks for active work and shows one panel per area with its counts", async () => {
    const read = await shown([
      buildReference({ title: "A", areaName: "Sea", waiting: true }),
      buildReference({ title: "B", areaName: "Air" }),
      buildReference({ title: "C", areaName: "Sea" }),
    ]);
    expect(read).toHaveBeenCalledWith({ state: "ACTIVE" });
    const heads = [...document.querySelectorAll(".operations-work h2")].map((h) => `${h.textContent} ${h.nextElementSibling?.textContent}`);
    expect(heads).toEqual(["Sea 2 active · 1 waiting", "Air 1 active · 0 waiting"]);
  });

  test("cells read their fall-backs, health, waiting and open money", async () => {
    await shown([
      buildReference({
        title: "Full",
        code: "OP-1",
        waiting: true,
        waitingOn: "CLIENT",
        primaryCompanyName: "Nordhafen",
        ownerName: "Mira",
        status: "ACTIVE",
        health: { level: "attention", reasons: [{ key: "a", label: "Late", tone: "danger" }, { key: "b", label: "Quiet", tone: "warn" }] },
        dueOn: "2026-03-01",
        financePendingMinor: 125_000,
        financeCurrency: "EUR",
        financeOverdueCount: 2,
      }),
      buildReference({ title: "Bare", waiting: true, health: { level: "odd" as never, reasons: [] }, financePendingMinor: 0, financeCurrency: "EUR" }),
      buildReference({ title: "NoCurrency", health: { level: "watch", reasons: [] }, financePendingMinor: 500, financeCurrency: null }),
      buildReference({ title: "NotOverdue", financePendingMinor: 500, financeCurrency: "EUR", financeOverdueCount: 0 }),
    ]);
    const full = cells("Full");
    // The party waited on and the next date read as words, never as the codes they travel as.
    expect(full.slice(0, 7)).toEqual(["OP-1", "Full · waiting on the client", "Nordhafen", "Mira", "ACTIVE", "Needs attention", formatDate("2026-03-01")]);
    expect(full[6]).not.toContain("2026-03-01");
    expect(full[7]).toBe(`${formatMoney(125_000, "EUR")} 2`);
    const row = screen.getByText("Full").closest("tr") as HTMLElement;
    expect(within(row).getByText("ACTIVE").className).toBe("status-chip status-active");
    expect(within(row).getByText("Needs attention").getAttribute("title")).toBe("Late · Quiet");
    expect(row.querySelector(".cashflow-negative svg")).not.toBeNull();
    expect(cells("Bare")).toEqual(["—", "Bare · waiting", "—", "Nobody", "—", "OK", "—", "—"]);
    expect(cells("NoCurrency")[5]).toBe("Watch");
    expect(cells("NoCurrency")[7]).toBe("—");
    expect(cells("NotOverdue")[7]).toBe(formatMoney(500, "EUR"));
    expect((screen.getByText("NotOverdue").closest("tr") as HTMLElement).querySelector(".cashflow-negative")).toBeNull();
  });

  test("a row opens its reference in the mail workspace", async () => {
    const reference = buildReference({ title: "Open me", areaName: "Sea" });
    await shown([reference]);
    const open = vi.spyOn(useWorkStore.getState(), "openReference").mockResolvedValue();
    useManagementStore.getState().setWorkspace("management");
    fireEvent.click(screen.getByText("Open me"));
    expect(open).toHaveBeenCalledWith(reference.id);
    expect(useNavigationStore.getState().view).toBe("references");
    expect(useManagementStore.getState().workspace).toBe("mail");
  });

  test("no active work uses the workspace's word; a failed load shows only its banner", async () => {
    const bootstrap = useSessionStore.getState().bootstrap;
    if (!bootstrap?.activeWorkspace) throw new Error("no workspace");
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, terminology: [{ entityKey: "reference", singular: "Job", plural: "Jobs" }] } } });
    await shown([]);
    expect(screen.getByRole("heading", { name: "No active jobs" })).toBeTruthy();
    expect(document.querySelector(".state-card p")?.textContent).toContain("Start jobs from Mail");
    cleanup();
    vi.spyOn(apiClient, "references").mockRejectedValue(new Error(""));
    render(<OperationsWorkPage />);
    await until(() => document.querySelector(".banner-warn") !== null, "the banner");
    expect(document.querySelector(".banner-warn")?.textContent).toBe("Work could not be loaded");
    expect(document.querySelector(".operations-work, .skeleton-list")).toBeNull();
  });
});

test("1,400 references in one area draw only the rows within reach; the keyboard moves and opens one", async () => {
  const many = Array.from({ length: 1400 }, (_, i) => buildReference({ id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`, title: `Job ${i}`, areaName: "Sea" }));
  await shown(many);
  const rows = () => [...document.querySelectorAll<HTMLElement>(".operations-work tbody tr:not(.window-spacer)")];
  expect(rows().length).toBeLessThan(100);
  expect(document.querySelector(".operations-work table")?.getAttribute("aria-rowcount")).toBe("1401");
  const open = vi.spyOn(useWorkStore.getState(), "openReference").mockResolvedValue();
  const first = rows()[0] as HTMLElement;
  first.focus();
  fireEvent.keyDown(first, { key: "ArrowDown" });
  expect(document.activeElement).toBe(rows()[1]);
  fireEvent.keyDown(rows()[1] as HTMLElement, { key: "Enter" });
  await until(() => open.mock.calls.length > 0, "the reference opened");
  expect(open).toHaveBeenCalledWith("00000000-0000-4000-8000-000000000001");
});
