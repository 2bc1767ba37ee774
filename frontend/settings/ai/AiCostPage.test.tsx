import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { AiUsage } from "../../core/contract/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { AiCostPage } from "./AiCostPage.js";

// The figures' formats come from a fixed answer; the read and its failure from the stand-in.

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const settled = () => answered(rig, "the stand-in's answers");
const rows = (panel: string) =>
  [...(screen.getByRole("heading", { name: panel }).closest(".set-panel")?.querySelectorAll("tbody tr") ?? [])].map((row) =>
    [...row.querySelectorAll("td")].map((cell) => cell.textContent),
  );

const byAction = [{ action: "summaries", calls: 1200, cacheHits: 40, credits: 3085, costUsd: 0.01234 }];

test("dollars with two decimals in the tile and four per action, grouped credits, rates as whole percentages", async () => {
  vi.spyOn(apiClient, "aiUsage").mockResolvedValue({ totalCostUsd: 12.5, totalCredits: 31250, byAction });
  vi.spyOn(apiClient, "aiQuality").mockResolvedValue({
    byKind: [{ kind: "todo", shown: 250, accepted: 114, acceptanceRate: 0.456, blindAcceptRate: 0.004 }],
  });
  render(<AiCostPage onBack={() => {}} />);
  await until(() => screen.queryByText("Suggestion quality") !== null && screen.queryByText("$12.50") !== null, "the figures");
  expect(screen.getByText("31,250")).toBeTruthy();
  expect(rows("By action")).toEqual([["summaries", "1200", "40", "3085", "$0.0123"]]);
  expect(rows("Suggestion quality")).toEqual([["todo", "250", "114", "46%", "0%"]]);
});

// Servers answer the totals as two fields, as one record, or not at all; each is a valid answer.
test.each([
  { shape: "the two total fields, over the record", answer: { totalCostUsd: 12.5, totalCredits: 31250, totals: { costUsd: 1, credits: 1 }, byAction }, cost: "$12.50", credits: "31,250" },
  { shape: "only the totals record", answer: { totals: { costUsd: 7.25, credits: 18000 }, byAction }, cost: "$7.25", credits: "18,000" },
  { shape: "a totals record without the credits", answer: { totals: { costUsd: 7.25 }, byAction }, cost: "$7.25", credits: "3,085" },
  {
    shape: "no totals: the actions summed",
    answer: { byAction: [...byAction, { action: "ask", calls: 3, cacheHits: 0, credits: 15, costUsd: 2 }] },
    cost: "$2.01",
    credits: "3,100",
  },
])("usage answered with $shape shows its tiles", async ({ answer, cost, credits }) => {
  expect(AiUsage.safeParse(answer).success).toBe(true);
  vi.spyOn(apiClient, "aiUsage").mockResolvedValue(answer);
  render(<AiCostPage onBack={() => {}} />);
  await until(() => screen.queryByText("Provider cost") !== null, "the cost tiles");
  const tile = (label: string) => screen.getByText(label).closest(".set-tile")?.textContent;
  expect([tile("Provider cost"), tile("Credits consumed")]).toEqual([expect.stringContaining(cost), expect.stringContaining(credits)]);
  expect(rows("By action")[0]).toEqual(["summaries", "1200", "40", "3085", "$0.0123"]);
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
