import { describe, expect, test } from "vitest";
import { buildReference } from "../../core/contract/fixtures/index.js";
import type { ReferenceState } from "../../core/contract/index.js";
import { referenceMenuItems, sortReferences, statTiles } from "./referenceList.js";

describe("sortReferences", () => {
  const list = [
    buildReference({ id: "a", title: "beta", messageCount: 2, openTodoCount: 1, lastActivityAt: "2026-01-01T10:00:00Z" }),
    buildReference({ id: "b", title: "Alpha", messageCount: 5, openTodoCount: 1, lastActivityAt: "2026-03-01T10:00:00Z" }),
    buildReference({ id: "c", title: "beta", messageCount: 2, openTodoCount: 4, lastActivityAt: "2026-02-01T10:00:00Z" }),
    buildReference({ id: "d", title: "Ålborg", messageCount: 5, openTodoCount: 0, lastActivityAt: "2025-12-01T10:00:00Z" }),
  ];

  test.each([
    ["activity", ["b", "c", "a", "d"]],
    ["anything", ["b", "c", "a", "d"]],
    ["messages", ["b", "d", "a", "c"]],
    ["open", ["c", "a", "b", "d"]],
    ["title", ["d", "b", "a", "c"]],
  ])("%s keeps ties in the server's order", (key, ids) => {
    expect(sortReferences(list, key).map((r) => r.id)).toEqual(ids);
  });

  test("leaves the given list alone", () => {
    sortReferences(list, "title");
    expect(list.map((r) => r.id)).toEqual(["a", "b", "c", "d"]);
  });
});

describe("referenceMenuItems", () => {
  test.each<[ReferenceState, string[], (ReferenceState | null)[]]>([
    ["PROPOSED", ["open", "confirm", "archive"], [null, "ACTIVE", "ARCHIVED"]],
    ["ACTIVE", ["open", "close", "archive"], [null, "CLOSED", "ARCHIVED"]],
    ["CLOSED", ["open", "reopen", "archive"], [null, "ACTIVE", "ARCHIVED"]],
    ["ARCHIVED", ["open", "restore"], [null, "ACTIVE"]],
  ])("%s offers %j", (state, ids, targets) => {
    const moved: (ReferenceState | null)[] = [];
    const items = referenceMenuItems({ state }, (to) => moved.push(to), () => moved.push(null));
    expect(items.map((item) => item.id)).toEqual(ids);
    for (const item of items) void item.onSelect();
    expect(moved).toEqual(targets);
  });
});

test("tiles count the joined lists and light up by tab and switch", () => {
  const joined = [
    buildReference({ state: "ACTIVE", waiting: false }),
    buildReference({ state: "ACTIVE", waiting: true }),
    buildReference({ state: "PROPOSED", waiting: true }),
    buildReference({ state: "CLOSED" }),
    buildReference({ state: "ARCHIVED" }),
  ];
  expect(Object.fromEntries(statTiles.map((t) => [t.id, joined.filter(t.count).length]))).toEqual({
    // Working counts the active ones, waiting or not, and Waiting every waiting one not archived: what picking each lists.
    total: 5, working: 2, proposed: 1, waiting: 2, closed: 1, archived: 1,
  });
  const lit = statTiles.filter((t) => t.active({ tab: "PROPOSED", waitingOnly: true })).map((t) => t.id);
  expect(lit).toEqual(["proposed", "waiting"]);
  expect(statTiles.find((t) => t.id === "waiting")?.picks).toEqual({ tab: "", waitingOnly: true });
});
