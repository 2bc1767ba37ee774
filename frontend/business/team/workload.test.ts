import { describe, expect, test } from "vitest";
import { buildPersonWorkload } from "../../core/contract/fixtures/index.js";
import { loadPercent, sinceText, sortBoard } from "./workload.js";

const person = (name: string, overdue: number, waitingOnThem: number) => buildPersonWorkload({ name, jobsOverdue: overdue, tasksOverdue: 0, waitingOnThem });

describe("the people board", () => {
  test("sorts by overdue, then by what waits on them, then by name", () => {
    const rows = [person("Cleo", 1, 9), person("anna", 0, 0), person("Bo", 2, 0), person("Åsa", 1, 3), person("Dan", 1, 3), person("Ben", 0, 0)];
    expect(sortBoard(rows, new Intl.Collator("en")).map((p) => p.name)).toEqual(["Bo", "Cleo", "Åsa", "Dan", "anna", "Ben"]);
  });

  test("overdue jobs and to-dos count together", () => {
    const rows = [buildPersonWorkload({ name: "Jobs", jobsOverdue: 1, tasksOverdue: 1 }), buildPersonWorkload({ name: "Tasks", jobsOverdue: 0, tasksOverdue: 1, waitingOnThem: 5 })];
    expect(sortBoard(rows).map((p) => p.name)).toEqual(["Jobs", "Tasks"]);
  });

  test.each([
    { waiting: [0, 0], shares: [0, 0] },
    { waiting: [3, 1, 0], shares: [100, 33, 0] },
    { waiting: [2, 1], shares: [100, 50] },
  ])("loads of $waiting are $shares", ({ waiting, shares }) => {
    const rows = waiting.map((count) => person("x", 0, count));
    expect(rows.map((row) => loadPercent(row.waitingOnThem, rows))).toEqual(shares);
  });

  const now = Date.parse("2026-05-10T12:00:00Z");
  const ago = (minutes: number) => new Date(now - minutes * 60_000).toISOString();
  test.each([
    { minutes: 0.4, text: "just now" },
    { minutes: 1, text: "1 min ago" },
    { minutes: 59, text: "59 min ago" },
    { minutes: 90, text: "2h ago" },
    { minutes: 23 * 60 + 40, text: "yesterday" },
    { minutes: 36 * 60, text: "2 days ago" },
  ])("last active $minutes minutes ago reads $text", ({ minutes, text }) => {
    expect(sinceText(ago(minutes), now)).toBe(text);
  });
});
