import { describe, expect, test } from "vitest";
import { completion, formatActiveTime, insightLabel, insightTone } from "./activityFormat.js";

describe("activity texts", () => {
  test.each([
    ["WORKLOAD_IMBALANCE", "warn", "workload imbalance"],
    ["Stalled_References", "overdue", "stalled references"],
    ["OVERDUE_SUPPORT", "overdue", "overdue support"],
    ["NEEDS_ATTENTION", "overdue", "needs attention"],
    ["QUIET_WEEK", "todo", "quiet week"],
  ])("insight %s has tone %s and reads %j", (category, tone, label) => {
    expect([insightTone(category), insightLabel(category)]).toEqual([tone, label]);
  });

  test.each([
    [125 * 60_000, "2h 5m"],
    [45 * 60_000, "45m"],
    [59 * 60_000 + 40_000, "1h 0m"],
    [0, "0m"],
  ])("%i ms active reads %j", (ms, text) => {
    expect(formatActiveTime(ms)).toBe(text);
  });

  test.each([
    [7, 9, 78],
    [0, 0, 0],
    [3, 3, 100],
  ])("%i of %i to-dos done is %i%", (todosCompleted, todosAssigned, percent) => {
    expect(completion({ todosCompleted, todosAssigned })).toBe(percent);
  });
});
