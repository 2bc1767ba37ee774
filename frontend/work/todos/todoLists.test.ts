import { describe, expect, test } from "vitest";
import { buildSuggestion, buildTodo, buildTodoBuckets } from "../../core/contract/fixtures/index.js";
import { completionProposals, laneCount, laneSectionsOf, lanes, todoLists, weekHorizon, type LaneId } from "./todoLists.js";
import { dueFlag, statusText, waitingText } from "./todoTexts.js";

const opened = new Date(2025, 2, 14, 9, 30);
const horizon = weekHorizon(opened);
const minute = 60_000;
const hour = 60 * minute;
const at = (ms: number) => new Date(ms).toISOString();

const counts = (lists: ReturnType<typeof todoLists>) =>
  Object.fromEntries(lanes.map((lane) => [lane.id, laneCount(lane, lists)])) as Record<LaneId, number>;

describe("lanes and sections", () => {
  test("with no buckets every lane counts 0 and no lane has a section", () => {
    const lists = todoLists(null, [], new Map(), horizon);
    expect(Object.values(counts(lists))).toEqual(lanes.map(() => 0));
    expect(lanes.flatMap((lane) => laneSectionsOf(lane.id, lists, "due"))).toEqual([]);
  });

  test("the week ends seven local days on at the same time; an upcoming to-do without a date is later", () => {
    expect(new Date(horizon)).toEqual(new Date(2025, 2, 21, 9, 30));
    const atHorizon = buildTodo({ title: "at the horizon", dueAt: at(horizon) });
    const after = buildTodo({ title: "a minute later", dueAt: at(horizon + minute) });
    const undated = buildTodo({ title: "undated upcoming", dueAt: null });
    const noDate = buildTodo({ title: "no date", dueAt: null });
    const lists = todoLists(buildTodoBuckets({ today: [], upcoming: [atHorizon, after, undated], noDate: [noDate] }), [], new Map(), horizon);
    const titles = (lane: LaneId) => laneSectionsOf(lane, lists, "due").map((s) => [s.title, s.rows.map((r) => r.title)]);
    expect(titles("week")).toEqual([["This week", ["at the horizon"]]]);
    expect(titles("later")).toEqual([
      ["Later", ["a minute later", "undated upcoming"]],
      ["No due date", ["no date"]],
    ]);
    expect(counts(lists)).toMatchObject({ all: 4, week: 1, later: 3 });
  });

  test("the all lane runs overdue, today, week, waiting, later, no date and leaves out empty sections", () => {
    const todo = (title: string) => buildTodo({ title, dueAt: at(opened.getTime() + hour) });
    const lists = todoLists(
      { overdue: [todo("o")], today: [], waiting: [todo("w")], upcoming: [todo("u")], noDate: [buildTodo({ title: "n", dueAt: null })] },
      [],
      new Map(),
      horizon,
    );
    expect(laneSectionsOf("all", lists, "due").map((s) => [s.title, s.tone])).toEqual([
      ["Overdue", "bad"],
      ["This week", "plain"],
      ["Waiting on someone else", "plain"],
      ["No due date", "plain"],
    ]);
  });

  test("a to-do found by the assistant and thought done counts twice and shows in both sections", () => {
    const found = buildTodo({ title: "found and done", createdByKind: "SYSTEM" });
    const plain = buildTodo({ title: "thought done" });
    const suggestions = [
      buildSuggestion({ kind: "TODO_COMPLETION", todoId: found.id }),
      buildSuggestion({ kind: "TODO", todoId: plain.id }),
      buildSuggestion({ kind: "TODO_COMPLETION", todoId: plain.id }),
    ];
    const lists = todoLists(buildTodoBuckets({ today: [found, plain] }), [], completionProposals(suggestions), horizon);
    expect(counts(lists).ai).toBe(3);
    expect(laneSectionsOf("ai", lists, "due").map((s) => [s.title, s.rows.map((r) => r.title)])).toEqual([
      ["Zarim thinks these are done", ["found and done", "thought done"]],
      ["Zarim found these in the mail", ["found and done"]],
    ]);
  });

  test("of two completion proposals for one to-do the later one is used", () => {
    const todoId = buildTodo().id;
    const first = buildSuggestion({ kind: "TODO_COMPLETION", todoId });
    const second = buildSuggestion({ kind: "TODO_COMPLETION", todoId });
    expect(completionProposals([first, second]).get(todoId)).toBe(second);
  });

  test.each([
    { sort: "due" as const, order: ["early", "late", "undated one", "undated two"] },
    { sort: "created" as const, order: ["undated two", "late", "early", "undated one"] },
    { sort: "title" as const, order: ["early", "late", "undated one", "undated two"] },
  ])("sorting by $sort is stable within a section", ({ sort, order }) => {
    const rows = [
      buildTodo({ title: "undated one", dueAt: null, createdAt: at(1 * hour) }),
      buildTodo({ title: "late", dueAt: at(5 * hour), createdAt: at(3 * hour) }),
      buildTodo({ title: "undated two", dueAt: null, createdAt: at(4 * hour) }),
      buildTodo({ title: "early", dueAt: at(2 * hour), createdAt: at(2 * hour) }),
    ];
    const lists = todoLists(buildTodoBuckets({ today: [], noDate: rows }), [], new Map(), horizon);
    expect(laneSectionsOf("later", lists, sort)[0]?.rows.map((r) => r.title)).toEqual(order);
  });
});

describe("row texts", () => {
  const now = Date.parse("2025-03-14T12:00:00Z");
  const dueIn = (hours: number, isOverdue = false) => ({ dueAt: at(now + hours * hour), isOverdue });
  const dateOf = (hours: number) => new Date(now + hours * hour).toLocaleDateString(undefined, { day: "numeric", month: "short" });

  test.each([
    { name: "no date", todo: { dueAt: null, isOverdue: false }, text: "no date", tone: null },
    { name: "36 hours ahead rounds to 2 days", todo: dueIn(36), text: dateOf(36), tone: null },
    { name: "a day ahead", todo: dueIn(24), text: "tomorrow", tone: null },
    { name: "12 hours ago rounds to today", todo: dueIn(-12), text: "today", tone: "is-today" },
    { name: "36 hours ago rounds to yesterday", todo: dueIn(-36), text: "yesterday", tone: "is-today" },
    { name: "three days ago", todo: dueIn(-72, true), text: "3 days ago", tone: "is-overdue" },
    { name: "overdue by the server on a day difference of 0", todo: dueIn(2, true), text: "today", tone: "is-overdue" },
  ])("due flag: $name", ({ todo, text, tone }) => {
    expect(dueFlag(todo, now)).toEqual({ text, tone });
  });

  test.each([
    { todo: { waitingOn: null, waitingContactName: "Ana", waitingNote: "x" }, text: null },
    { todo: { waitingOn: "SUPPLIER" as const, waitingContactName: null, waitingNote: null }, text: "waiting on supplier" },
    { todo: { waitingOn: "CLIENT" as const, waitingContactName: "Ana Sousa", waitingNote: "Asked on the phone" }, text: "waiting on Ana Sousa · Asked on the phone" },
  ])("waiting text $text", ({ todo, text }) => {
    expect(waitingText(todo)).toBe(text);
  });

  test("status pill", () => {
    expect(["TODO", "IN_PROGRESS", "CANCELLED"].map((s) => statusText(s as "TODO"))).toEqual(["todo", "in progress", "cancelled"]);
  });
});
