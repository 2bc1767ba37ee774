import { describe, expect, test } from "vitest";
import { buildWorkspaceSummary } from "../../core/contract/fixtures/index.js";
import type { OrganizationStatus } from "../../core/contract/index.js";
import { stalledWorkspace } from "./StalledWorkspaceBanner.js";

describe("stalledWorkspace", () => {
  const active = buildWorkspaceSummary({ name: "Harbour Office", status: "ACTIVE" });
  const other = (status: OrganizationStatus) => buildWorkspaceSummary({ name: "Other", status });

  test.each([
    ["PENDING_DELETION", [active], "This workspace is scheduled for deletion. Its mailboxes have stopped syncing, so nothing new will arrive here.", "Harbour Office"],
    ["SUSPENDED", [active], "This workspace is suspended. Mail is not syncing.", "Harbour Office"],
    ["EXPIRED", [other("SUSPENDED")], "This workspace is expired. Mail is not syncing.", null],
  ] as const)("a %s workspace", (status, others, text, switchTo) => {
    const mine = buildWorkspaceSummary({ status });
    const answer = stalledWorkspace([mine, ...others], mine.organizationId);
    expect(answer?.text).toBe(text);
    expect(answer?.switchTo?.name ?? null).toBe(switchTo);
  });

  test("an active or unlisted workspace has no banner", () => {
    expect(stalledWorkspace([active], active.organizationId)).toBeNull();
    expect(stalledWorkspace([other("SUSPENDED")], "missing")).toBeNull();
  });
});
