import { describe, expect, test } from "vitest";
import { buildReference, buildSuggestion, buildTodo, fixtureMoment } from "../../core/contract/fixtures/index.js";
import { activeWork, dayPills, railKind, railSuggestionText } from "./myWorkText.js";

const todos = (count: number) => Array.from({ length: count }, () => buildTodo());

describe("the day line", () => {
  test.each([
    {
      name: "overdue, today and waiting",
      buckets: { overdue: todos(2), today: todos(1), waiting: todos(3), upcoming: [], noDate: [] },
      pills: [["bad", "2 overdue"], ["warn", "1 due today"], [null, "3 waiting on others"]],
    },
    { name: "only waiting", buckets: { overdue: [], today: [], waiting: todos(1), upcoming: [], noDate: [] }, pills: [[null, "1 waiting on others"], ["ok", "Nothing late"]] },
    { name: "only later work", buckets: { overdue: [], today: [], waiting: [], upcoming: [], noDate: todos(1) }, pills: [["ok", "Nothing late"]] },
    { name: "nothing open", buckets: { overdue: [], today: [], waiting: [], upcoming: [], noDate: [] }, pills: [["ok", "All clear"]] },
    { name: "no buckets yet", buckets: null, pills: [["ok", "All clear"]] },
  ])("$name", ({ buckets, pills }) => {
    expect(dayPills(buckets).map((pill) => [pill.tone, pill.text])).toEqual(pills);
  });
});

test("active work: the eight active references with the latest activity, newest first", () => {
  const active = Array.from({ length: 10 }, (_, day) => buildReference({ title: `day ${day}`, lastActivityAt: fixtureMoment(-day) }));
  const others = (["PROPOSED", "CLOSED", "ARCHIVED"] as const).map((state) => buildReference({ state, lastActivityAt: fixtureMoment(1) }));
  const mixed = [...others, ...[...active].reverse()];
  expect(activeWork(mixed).map((r) => r.title)).toEqual(active.slice(0, 8).map((r) => r.title));
  expect(activeWork(others)).toEqual([]);
});

describe("a waiting suggestion in the rail", () => {
  test.each<{ payload: Record<string, string | number>; text: string; kind?: "REFERENCE_LINK" }>([
    { payload: { title: "  ", subject: "Re: pallets" }, text: "Re: pallets" },
    { payload: { title: 12, name: "Lisbon group" }, text: "Lisbon group" },
    { payload: { summary: " Chase the carrier " }, text: " Chase the carrier " },
    // As Review words it: the reference a message belongs to.
    { payload: { referenceId: "r1", referenceTitle: "Castellano reefers" }, text: "Castellano reefers", kind: "REFERENCE_LINK" as const },
    { payload: {}, text: "A proposal to review" },
  ])("$text", ({ payload, text, kind }) => {
    expect(railSuggestionText(buildSuggestion({ payload, ...(kind ? { kind } : {}) }))).toBe(text);
  });

  test("its kind", () => {
    expect(railKind("REFERENCE_LINK")).toBe("reference link");
  });
});
