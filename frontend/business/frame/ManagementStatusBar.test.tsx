import { cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { ApiError } from "../../core/api/errors.js";
import { buildManagementOverview, buildObjectType, buildReviewItem } from "../../core/contract/fixtures/index.js";
import { useMailStore, useManagementStore } from "../../core/stores/index.js";
import { ManagementStatusBar } from "./ManagementStatusBar.js";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const grouped = (n: number) => new Intl.NumberFormat().format(n);

test.each([
  ["nothing held: only the connection", {}, { mine: 0, pending: 0 }, false, ["Connected"]],
  ["counts of 0: only the connection", { overview: buildManagementOverview({ objectTypes: [buildObjectType({ recordCount: 0 })] }) }, { mine: 0, pending: 4 }, false, ["Connected"]],
  [
    "records summed over the types, a missing count as 0, then review and decisions",
    {
      overview: buildManagementOverview({ objectTypes: [buildObjectType({ recordCount: 1200 }), buildObjectType({ recordCount: 34 }), buildObjectType({ recordCount: undefined })] }),
      review: [buildReviewItem(), buildReviewItem()],
    },
    { mine: 3, pending: 5 },
    false,
    [`${grouped(1234)} records`, "2 to review", "3 to decide", "Connected"],
  ],
  ["decisions that could not be counted: none counted", {}, new ApiError(500, "INTERNAL", "Down"), false, ["Connected"]],
  ["offline", {}, { mine: 0, pending: 0 }, true, ["Offline"]],
])("%s", async (_what, management, counts, offline, shown) => {
  vi.spyOn(apiClient, "approvalCounts").mockImplementation(() => (counts instanceof Error ? Promise.reject(counts) : Promise.resolve(counts)));
  useManagementStore.setState({ overview: null, review: [], ...management });
  useMailStore.setState({ offline });
  render(<ManagementStatusBar />);
  const items = () => [...document.querySelectorAll(".statusbar > span:not(.statusbar-spacer)")].map((item) => item.textContent);
  await waitFor(() => expect(apiClient.approvalCounts).toHaveBeenCalled());
  await waitFor(() => expect(items()).toEqual(shown));
  expect(document.querySelector(".statusbar-state")?.className).toContain(offline ? "is-offline" : "is-online");
});
