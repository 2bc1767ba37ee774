import { describe, expect, test } from "vitest";
import type { MailboxState } from "../../core/contract/index.js";
import { buildMailboxSync } from "../../core/contract/fixtures/index.js";
import { formatSyncAge, mailboxStatus, quotaPercent } from "./mailboxFacts.js";

const indexed = buildMailboxSync({ initialIndexCompletedAt: "2025-01-01T00:00:00.000Z" });
const indexing = buildMailboxSync({ initialIndexCompletedAt: null });

describe("mailboxStatus", () => {
  test.each([
    ["REAUTH_REQUIRED", indexing, "Needs reconnecting", "bad"],
    ["ERROR", indexed, "Error", "bad"],
    ["PAUSED", indexing, "Paused — not syncing", "warn"],
    ["CONNECTING", indexing, "Connecting", "ai"],
    ["ACTIVE", indexing, "Indexing", "ai"],
    ["ACTIVE", indexed, "Connected", "ok"],
    ["ACTIVE", null, "Connected", "ok"],
  ] as const)("%s with %o", (state: MailboxState, sync, label, tone) => {
    expect(mailboxStatus({ state, sync })).toEqual({ label, tone });
  });
});

describe("formatSyncAge", () => {
  const now = Date.parse("2025-03-14T12:00:00.000Z");
  const ago = (seconds: number) => new Date(now - seconds * 1000).toISOString();
  test.each([
    ["no moment", null, "never"],
    ["29 seconds", ago(29), "just now"],
    ["a clock ahead of this one", ago(-600), "just now"],
    ["5 minutes", ago(300), "5m ago"],
    ["59 min 40 s: minutes rounded first", ago(59 * 60 + 40), "1h ago"],
    ["90 minutes", ago(90 * 60), "2h ago"],
    ["23 h 40 min: hours rounded first", ago(23 * 3600 + 40 * 60), "1d ago"],
    ["36 hours", ago(36 * 3600), "2d ago"],
  ])("%s", (_case, moment, text) => {
    expect(formatSyncAge(moment, now)).toBe(text);
  });
});

describe("quotaPercent", () => {
  test.each([
    ["no limit", { quotaUsedBytes: 5, quotaLimitBytes: null }, null],
    ["a limit of 0", { quotaUsedBytes: 5, quotaLimitBytes: 0 }, null],
    ["nothing used known", { quotaUsedBytes: null, quotaLimitBytes: 100 }, null],
    ["95.4 %", { quotaUsedBytes: 954, quotaLimitBytes: 1000 }, 95],
    ["above the limit", { quotaUsedBytes: 1500, quotaLimitBytes: 1000 }, 100],
  ])("%s", (_case, quota, percent) => {
    expect(quotaPercent(buildMailboxSync(quota))).toBe(percent);
  });
});
