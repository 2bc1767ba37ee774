import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { AiCostPage } from "./AiCostPage.js";

// The figures' formats come from a fixed answer; the read and its failure from the stand-in.

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const settled = () => act(() => until(() => rig.unanswered() === 0, "the stand-in's answers"));
const rows = (panel: string) =>
  [...(screen.getByRole("heading", { name: panel }).closest(".set-panel")?.querySelectorAll("tbody tr") ?? [])].map((row) =>
    [...row.querySelectorAll("td")].map((cell) => cell.textContent),
  );

test("dollars with two decimals in the tile and four per action, grouped credits, rates as whole percentages", async () => {
  vi.spyOn(apiClient, "aiUsage").mockResolvedValue({
    totalCostUsd: 12.5,
    totalCredits: 31250,
    byAction: [{ action: "summaries", calls: 1200, cacheHits: 40, credits: 3085, costUsd: 0.01234 }],
  });
  vi.spyOn(apiClient, "aiQuality").mockResolvedValue({
    byKind: [{ kind: "todo", shown: 250, accepted: 114, acceptanceRate: 0.456, blindAcceptRate: 0.004 }],
  });
  render(<AiCostPage onBack={() => {}} />);
  await until(() => screen.queryByText("Suggestion quality") !== null && screen.queryByText("$12.50") !== null, "the figures");
  expect(screen.getByText("31,250")).toBeTruthy();
  expect(rows("By action")).toEqual([["summaries", "1200", "40", "3085", "$0.0123"]]);
  expect(rows("Suggestion quality")).toEqual([["todo", "250", "114", "46%", "0%"]]);
});

test("a failed cost read says so with Try again, which reads it; a failed quality read leaves its panel out", async () => {
  rig.harness.standin.controls.addFault({ op: "aiUsage", kind: "status", status: 503, envelope: null, times: 1 });
  rig.harness.standin.controls.addFault({ op: "aiQuality", kind: "status", status: 503, envelope: null, times: 2 });
  render(<AiCostPage onBack={() => {}} />);
  await settled();
  expect(screen.getByRole("alert").textContent).toContain("The cost figures could not be loaded.");
  expect(screen.queryByText("Loading…")).toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await settled();
  expect(screen.getByText("Provider cost")).toBeTruthy();
  expect(screen.queryByText("Suggestion quality")).toBeNull();
  expect(screen.getByRole("alert").textContent).toContain("The suggestion figures could not be loaded.");
});
