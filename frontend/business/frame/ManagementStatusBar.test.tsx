import { cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { ApiError } from "../../core/api/errors.js";
import { buildManagementOverview, buildObjectType, buildReviewItem } from "../../core/contract/fixtures/index.js";
import type { ApprovalCounts, ManagementOverview, ReviewItem } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { ManagementStatusBar } from "./ManagementStatusBar.js";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const grouped = (n: number) => new Intl.NumberFormat().format(n);
const down = new ApiError(500, "INTERNAL", "Down");
const answer = <T,>(value: T | Error) => (): Promise<T> => (value instanceof Error ? Promise.reject(value) : Promise.resolve(value));

test.each([
  ["nothing counted: only the connection", buildManagementOverview({ objectTypes: [] }), [], { mine: 0, pending: 0 }, false, ["Connected"]],
  ["counts of 0: only the connection", buildManagementOverview({ objectTypes: [buildObjectType({ recordCount: 0 })] }), [], { mine: 0, pending: 4 }, false, ["Connected"]],
  [
    "records summed over the types, a missing count as 0, then review and decisions",
    buildManagementOverview({ objectTypes: [buildObjectType({ recordCount: 1200 }), buildObjectType({ recordCount: 34 }), buildObjectType({ recordCount: undefined })] }),
    [buildReviewItem(), buildReviewItem()],
    { mine: 3, pending: 5 },
    false,
    [`${grouped(1234)} records`, "2 to review", "3 to decide", "Connected"],
  ],
  ["figures that could not be read: none counted", down, down, down, false, ["Connected"]],
  ["offline", buildManagementOverview({ objectTypes: [] }), [], { mine: 0, pending: 0 }, true, ["Offline"]],
])("%s", async (_what, overview, review, counts, offline, shown) => {
  const reads = [
    vi.spyOn(apiClient, "managementOverview").mockImplementation(answer<ManagementOverview>(overview)),
    vi.spyOn(apiClient, "managementReview").mockImplementation(answer<ReviewItem[]>(review)),
    vi.spyOn(apiClient, "approvalCounts").mockImplementation(answer<ApprovalCounts>(counts)),
  ];
  useMailStore.setState({ offline });
  render(<ManagementStatusBar />);
  const items = () => [...document.querySelectorAll(".statusbar > span:not(.statusbar-spacer)")].map((item) => item.textContent);
  await waitFor(() => expect(reads.every((read) => read.mock.calls.length > 0)).toBe(true));
  await waitFor(() => expect(items()).toEqual(shown));
  expect(document.querySelector(".statusbar-state")?.className).toContain(offline ? "is-offline" : "is-online");
});
