import { describe, expect, test } from "vitest";
import { buildMessageDetail, buildReference, buildTodo, buildTodoBuckets } from "../../core/contract/fixtures/index.js";
import { namedCode, proposalDigits, referenceNamed } from "./askQuestion.js";
import type { AnalysisState } from "../../core/contract/index.js";
import { analysisStateLabel, referenceLine, todosFor } from "./railContent.js";

describe("the ask box's reading of a question", () => {
  test.each([
    ["Create a reference for 45012", "45012"],
    ["crear referencia 45012", "45012"],
    ["Please make a new Reference: AB-4501", "4501"],
    ["What about 45012?", null],
    ["Create it. The reference is 45012", null],
    ["Can you create 450 references?", null],
  ])("%j proposes from %s", (question, digits) => {
    expect(proposalDigits(question)).toBe(digits);
  });

  test("a named code finds a reference by its whole code or its digits; four digits name nothing", () => {
    const byCode = buildReference({ externalIds: [{ id: crypto.randomUUID(), label: "ref", value: "ab50176" }] });
    const byDigits = buildReference({ externalIds: [{ id: crypto.randomUUID(), label: "ref", value: "501762" }] });
    const named = (question: string) => {
      const code = namedCode(question);
      return code && referenceNamed(code, [byCode, byDigits]);
    };
    expect(named("Status of AB-50176?")).toBe(byCode);
    expect(named("and #501762 then")).toBe(byDigits);
    expect(named("What about 4501?")).toBeNull();
    expect(named("Where is 99999?")).toBeNull();
  });
});

describe("rail content", () => {
  test("to-dos come from the message or its reference, overdue first, eight at most", () => {
    const message = buildMessageDetail({ referenceId: crypto.randomUUID() });
    const mine = (n: number, bucket: string) => buildTodo({ title: `${bucket} ${n}`, sourceEmailId: message.id });
    const buckets = buildTodoBuckets({
      noDate: [mine(1, "none"), buildTodo({ title: "other" })],
      today: [buildTodo({ title: "same reference", referenceId: message.referenceId, sourceEmailId: null }), mine(2, "today")],
      overdue: [mine(3, "overdue")],
      upcoming: [mine(4, "up"), mine(5, "up"), mine(6, "up"), mine(7, "up"), mine(8, "up")],
    });
    expect(todosFor(buckets, message).map((todo) => todo.title)).toEqual(["overdue 3", "same reference", "today 2", "up 4", "up 5", "up 6", "up 7", "up 8"]);
    expect(todosFor(buckets, { ...message, referenceId: null }).map((todo) => todo.title)).not.toContain("same reference");
  });

  test.each([
    [[{ value: "4711" }, { value: "B-9" }], 1, 2, "4711 · B-9 — 1 message · 2 open tasks"],
    [[], 3, 0, "3 messages"],
  ])("reference line", (ids, messageCount, openTodoCount, line) => {
    const externalIds = ids.map((id) => ({ id: crypto.randomUUID(), label: "ref", ...id }));
    expect(referenceLine(buildReference({ externalIds, messageCount, openTodoCount }))).toBe(line);
  });
});

test.each([
  ["SKIPPED", "Skipped — not work mail"],
  ["PENDING", "Indexed, not analyzed"],
  ["constructor", "Indexed, not analyzed"],
])("analysis state %s reads %j", (state, label) => {
  expect(analysisStateLabel(state as AnalysisState)).toBe(label);
});
