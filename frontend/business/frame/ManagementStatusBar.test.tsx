import { cleanup, render } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { buildManagementOverview, buildObjectType, buildReviewItem } from "../../core/contract/fixtures/index.js";
import { useMailStore, useManagementStore } from "../../core/stores/index.js";
import { ManagementStatusBar } from "./ManagementStatusBar.js";

afterEach(cleanup);

const grouped = (n: number) => new Intl.NumberFormat().format(n);

test.each([
  ["nothing held: only the connection", {}, false, ["Connected"]],
  ["counts of 0: only the connection", { overview: buildManagementOverview({ objectTypes: [buildObjectType({ recordCount: 0 })] }), approvalCounts: { mine: 0, pending: 4 } }, false, ["Connected"]],
  [
    "records summed over the types, a missing count as 0, then review and decisions",
    {
      overview: buildManagementOverview({ objectTypes: [buildObjectType({ recordCount: 1200 }), buildObjectType({ recordCount: 34 }), buildObjectType({ recordCount: undefined })] }),
      review: [buildReviewItem(), buildReviewItem()],
      approvalCounts: { mine: 3, pending: 5 },
    },
    false,
    [`${grouped(1234)} records`, "2 to review", "3 to decide", "Connected"],
  ],
  ["offline", {}, true, ["Offline"]],
])("%s", (_what, management, offline, shown) => {
  useManagementStore.setState({ overview: null, review: [], approvalCounts: null, ...management });
  useMailStore.setState({ offline });
  render(<ManagementStatusBar />);
  const items = [...document.querySelectorAll(".statusbar > span:not(.statusbar-spacer)")].map((item) => item.textContent);
  expect(items).toEqual(shown);
  expect(document.querySelector(".statusbar-state")?.className).toContain(offline ? "is-offline" : "is-online");
});
