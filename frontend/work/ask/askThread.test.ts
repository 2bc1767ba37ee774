import { describe, expect, test } from "vitest";
import { buildAskResponse } from "../../core/contract/fixtures/index.js";
import type { AskTurn } from "../../core/contract/index.js";
import { formatDate } from "../../shell/dates.js";
import { scopeLine, todoTitleFrom, turnsFromHistory } from "./askThread.js";

const message = (id: string, role: string, content: string, credits = 0): AskTurn => ({ id, role, content, answered: true, credits });

describe("turnsFromHistory", () => {
  test("questions start turns; the latest answer after a question is its answer; an answer before any question is dropped", () => {
    const turns = turnsFromHistory("c1", [
      message("a0", "assistant", "orphan"),
      message("q1", "user", "First?"),
      message("a1", "assistant", "early"),
      message("a2", "system", "late", 3),
      message("q2", "user", "Second?"),
    ]);
    expect(turns.map((t) => [t.question, t.answer?.answer ?? null, t.error])).toEqual([
      ["First?", "late", null],
      ["Second?", null, null],
    ]);
    expect(turns[0]?.answer).toEqual({
      ...buildAskResponse({ conversationId: "c1", messageId: "a2", answer: "late", credits: 3 }),
      searched: { mailboxes: [], from: null, to: null, candidatesConsidered: 0 },
    });
  });
});

describe("scopeLine", () => {
  const searchedNothing = { mailboxes: [], from: null, to: null, candidatesConsidered: 0 };
  test.each([
    ["nothing searched", { searched: searchedNothing, credits: 0 }, "Searched no mailboxes, 0 candidates considered."],
    [
      "one hidden, no credits",
      { searched: { ...searchedNothing, mailboxes: ["ops@x.example", "accounts@x.example"], candidatesConsidered: 7 }, hiddenByPermission: 1, credits: 0 },
      "Searched ops@x.example, accounts@x.example, 7 candidates considered. 1 message you cannot access were excluded.",
    ],
    [
      "three hidden and two credits",
      { searched: { ...searchedNothing, mailboxes: ["ops@x.example"], candidatesConsidered: 4 }, hiddenByPermission: 3, credits: 2 },
      "Searched ops@x.example, 4 candidates considered. 3 messages you cannot access were excluded. · 2 credits",
    ],
  ])("%s", (_, change, line) => {
    expect(scopeLine(buildAskResponse(change))).toBe(line);
  });

  test("a searched period names both ends", () => {
    const from = "2025-01-02T10:00:00Z";
    const to = "2025-02-03T10:00:00Z";
    const answer = buildAskResponse({ searched: { mailboxes: [], from, to, candidatesConsidered: 1 }, credits: 0 });
    expect(scopeLine(answer)).toBe(`Searched no mailboxes from ${formatDate(from)} to ${formatDate(to)}, 1 candidates considered.`);
  });
});

describe("todoTitleFrom", () => {
  test.each([
    ["a short answer whole", "Call the hotel", "Call the hotel"],
    ["a long answer cut at 120", "x".repeat(300), "x".repeat(120)],
    ["never half of a character", `${"x".repeat(119)}😀tail`, `${"x".repeat(119)}😀`],
  ])("%s", (_, answer, title) => {
    expect(todoTitleFrom(answer)).toBe(title);
  });
});
