import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { ApiError } from "../../core/api/errors.js";
import { buildActiveWorkspace, buildBusinessNavigation, buildBusinessOverview, buildSessionBootstrap } from "../../core/contract/fixtures/index.js";
import type { BusinessOverview } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore } from "../../core/stores/index.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { BusinessOverviewPage } from "./BusinessOverviewPage.js";

// The page drawn from the overview the server answers.

const navigation = buildBusinessNavigation({
  sections: [
    {
      category: "FINANCE",
      label: "Finance",
      entries: [
        { key: "business.overview", moduleKey: "", label: "Overview", status: "READY" },
        { key: "finance.dashboard", moduleKey: "finance", label: "Money", status: "READY" },
        { key: "accounting.ledger", moduleKey: "accounting", label: "Accounting", status: "SHELL" },
      ],
    },
  ],
});

async function show(overview: BusinessOverview, name: string | null = "Lindqvist & Hale Freight", held = navigation) {
  useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ name: name ?? "" }) }) });
  useBusinessNavStore.setState({ navigation: held });
  vi.spyOn(apiClient, "businessOverview").mockResolvedValue(overview);
  render(<BusinessOverviewPage />);
  await screen.findByText("How the company stands today.");
}

beforeEach(() => useBusinessNavStore.getState().reset());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const zero = (key: string, label: string) => ({ key, label, value: 0, kind: "count" as const });

describe("the figures and the set-up panel", () => {
  test("all figures at 0 show dimmed with their hints, and the set-up steps open their pages, or their module's first page", async () => {
    const [finance] = navigation.sections;
    const customers = { key: "crm.companies", moduleKey: "crm", label: "Companies", status: "READY" } as const;
    const people = { key: "people.directory", moduleKey: "people", label: "People", status: "READY" } as const;
    const held = buildBusinessNavigation({ sections: [{ category: "COMMERCIAL", label: "Commercial", entries: [customers, people] }, ...(finance ? [finance] : [])] });
    await show(buildBusinessOverview({ tiles: [zero("open_receivables", "Open receivables"), zero("people", "People")] }), null, held);
    expect(document.querySelectorAll(".stat-tile.is-empty")).toHaveLength(2);
    expect(screen.getByText("No open receivables")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Business" })).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Let's get your workspace set up" })).toBeTruthy();
    for (const [title, key] of [["Add your companies", "crm.companies"], ["Invite your team", "people.directory"], ["Track the money", "finance.dashboard"]] as const) {
      fireEvent.click(screen.getByRole("button", { name: new RegExp(title) }));
      expect(useManagementStore.getState().page).toBe(key);
    }
  });

  test("one figure above 0 removes the set-up panel and that figure's hint", async () => {
    await show(buildBusinessOverview({ tiles: [{ ...zero("open_receivables", "Open receivables"), value: 1 }, zero("people", "People")] }));
    expect(document.querySelector(".setup-panel")).toBeNull();
    expect(screen.queryByText("No open receivables")).toBeNull();
    expect(screen.getByText("Invite your team")).toBeTruthy();
  });

  test("no figures: no figure row and no set-up panel", async () => {
    await show(buildBusinessOverview({ tiles: [] }));
    expect(document.querySelector(".stat-grid")).toBeNull();
    expect(document.querySelector(".setup-panel")).toBeNull();
  });
});

test("attention items open the review queue or their page", async () => {
  await show(
    buildBusinessOverview({
      attention: [
        { key: "review", label: "Records to review", count: 3, view: "review" },
        { key: "approvals", label: "Approvals waiting", count: 2, view: "approvals.queue" },
      ],
    }),
  );
  const [review, approvals] = screen.getAllByRole("button", { name: "Open" });
  act(() => review?.click());
  expect(useManagementStore.getState().view).toBe("review");
  act(() => approvals?.click());
  expect(useManagementStore.getState().page).toBe("approvals.queue");
});

test("the launcher holds every entry but the overview, marking early ones, each card with no tooltip", async () => {
  await show(buildBusinessOverview());
  const cards = [...document.querySelectorAll(".launcher-card")];
  expect(cards.map((card) => card.textContent)).toEqual(["Money", "AccountingEarly"]);
  // In the desktop window a native tooltip outlives the click that opens the next page, over it.
  expect(cards.filter((card) => card.closest("[title]") !== null || card.querySelector("[title]") !== null)).toEqual([]);
});

test("a failed load says why in place of the placeholder and offers another try", async () => {
  const read = vi.spyOn(apiClient, "businessOverview").mockRejectedValueOnce(new ApiError(503, "DOWN", "Business is resting"));
  read.mockResolvedValueOnce(buildBusinessOverview());
  render(<BusinessOverviewPage />);
  expect(await screen.findByText("Business is resting")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await screen.findByText("How the company stands today.");
  expect(read).toHaveBeenCalledTimes(2);
});
