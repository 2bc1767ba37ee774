import { describe, expect, test } from "vitest";
import type { Rule } from "../../core/contract/index.js";
import {
  addedChip,
  digitsOnly,
  emptyRuleForm,
  formOfRule,
  NO_KEYWORD,
  NOTHING_TO_DO,
  ruleBody,
  ruleLine,
  toggledField,
  withTypedAdded,
  type RuleForm,
} from "./ruleForm.js";

const form = (change: Partial<RuleForm>): RuleForm => ({ ...emptyRuleForm(), keywords: ["hold"], ...change });
const task = (title: string, dueInDays = "", doneWhen = "") => ({ title, doneWhen, dueInDays });

describe("the body built from the form", () => {
  test.each([
    { case: "nothing to do", change: {}, actions: null },
    { case: "a checklist name but no titled task", change: { checklistName: "Booking", checklistItems: [task("  ")] }, actions: null },
    { case: "tasks without a checklist name", change: { checklistItems: [task("Call")], todoTitle: " Reply " }, actions: [{ type: "todo", title: "Reply" }] },
    { case: "a blank TODO title", change: { todoTitle: "   ", labels: ["customs"] }, actions: [{ type: "tag", labels: ["customs"] }] },
    {
      case: "all three, in the order tag, TODO, checklist",
      change: { checklistName: " Booking ", checklistItems: [task(" Book ", "7", " confirmed "), task(""), task("Invoice")], todoTitle: "Reply", labels: ["a"] },
      actions: [
        { type: "tag", labels: ["a"] },
        { type: "todo", title: "Reply" },
        { type: "checklist", name: "Booking", items: [{ title: "Book", doneWhen: "confirmed", dueInDays: 7 }, { title: "Invoice", doneWhen: null, dueInDays: null }] },
      ],
    },
  ])("$case", ({ change, actions }) => {
    const built = ruleBody(form(change));
    if (actions === null) expect(built).toEqual({ ok: false, message: NOTHING_TO_DO });
    else expect(built.ok && built.body.actions).toEqual(actions);
  });

  test("a rule without a keyword is refused, whatever it would do", () => {
    expect(ruleBody(form({ keywords: [], labels: ["x"], todoTitle: "Reply" }))).toEqual({ ok: false, message: NO_KEYWORD });
  });

  test("the rest goes as in the form, with the name trimmed and the rule always paused", () => {
    const built = ruleBody(form({ name: " Customs ", mailboxId: "m1", keywords: ["hold"], fields: ["body"], requireAll: true, labels: ["x"], mode: "AUTOMATIC", useAiMatching: true }));
    expect(built).toEqual({
      ok: true,
      body: { name: "Customs", mailboxId: "m1", conditions: { keywords: ["hold"], fields: ["body"], requireAll: true }, actions: [{ type: "tag", labels: ["x"] }], mode: "AUTOMATIC", useAiMatching: true, enabled: false },
    });
  });
});

test.each([
  { chips: [], typed: " hold ", next: ["hold"] },
  { chips: ["hold"], typed: "hold", next: null },
  { chips: ["hold"], typed: "Hold", next: ["hold", "Hold"] },
  { chips: [], typed: "   ", next: null },
])("adding '$typed' to $chips gives $next", ({ chips, typed, next }) => {
  expect(addedChip(chips, typed)).toEqual(next);
});

describe("what is still typed in a chip box when the rule is saved", () => {
  test.each([
    { case: "a new keyword and tag join the chips", typed: { typedKeyword: " pod ", typedTag: "Ops" }, keywords: ["hold", "pod"], labels: ["x", "Ops"], left: ["", ""] },
    { case: "a repeated one stays in its box", typed: { typedKeyword: "hold", typedTag: "x" }, keywords: ["hold"], labels: ["x"], left: ["hold", "x"] },
    { case: "blank boxes change nothing", typed: { typedKeyword: "  ", typedTag: "" }, keywords: ["hold"], labels: ["x"], left: ["  ", ""] },
  ])("$case", ({ typed, keywords, labels, left }) => {
    const saved = withTypedAdded(form({ labels: ["x"], ...typed }));
    expect([saved.keywords, saved.labels, [saved.typedKeyword, saved.typedTag]]).toEqual([keywords, labels, left]);
  });

  test("a keyword only typed makes a rule that can be saved", () => {
    const built = ruleBody(withTypedAdded(form({ keywords: [], typedKeyword: "customs", typedTag: "Customs" })));
    expect(built.ok && built.body).toMatchObject({ conditions: { keywords: ["customs"] }, actions: [{ type: "tag", labels: ["Customs"] }] });
  });
});

test.each([
  ["7", "7"],
  ["1a2", "12"],
  ["-3.5", "35"],
])("the days box keeps digits: %s reads %s", (typed, kept) => {
  expect(digitsOnly(typed)).toBe(kept);
});

test("a field chip is taken out where it is, or added at the end", () => {
  expect(toggledField(["subject", "body"], "subject")).toEqual(["body"]);
  expect(toggledField(["body"], "subject")).toEqual(["body", "subject"]);
});

test.each([
  { keywords: ["a", "b"], line: "a, b · Tag as x · v3" },
  { keywords: ["a", "b", "c", "d", "e", "f"], line: "a, b, c, d +2 · Tag as x · v3" },
])("the rule line of $keywords", ({ keywords, line }) => {
  expect(ruleLine({ conditions: { keywords, requireAll: false }, summary: ["Tag as x"], version: 3 })).toBe(line);
});

test("a stored rule loads its first actions of each kind, with defaults for what is absent", () => {
  const rule = {
    id: "r1",
    name: "POD",
    enabled: false,
    version: 1,
    mailboxId: null,
    conditions: { keywords: ["pod"], requireAll: false },
    actions: [
      { type: "todo", title: "Send the POD" },
      { type: "todo", title: "Second" },
      { type: "checklist", name: "Booking", items: [{ title: "Book", doneWhen: null, dueInDays: 3 }, { title: "Pay", doneWhen: "paid", dueInDays: null }] },
    ],
    mode: "REVIEW_EVERYTHING",
    useAiMatching: true,
    summary: [],
    applied: 0,
    inReview: 0,
    failed: 0,
  } satisfies Rule;
  expect(formOfRule(rule)).toEqual({
    name: "POD",
    mailboxId: null,
    keywords: ["pod"],
    typedKeyword: "",
    fields: ["subject"],
    requireAll: false,
    labels: [],
    typedTag: "",
    todoTitle: "Send the POD",
    checklistName: "Booking",
    checklistItems: [task("Book", "3"), task("Pay", "", "paid")],
    mode: "REVIEW_EVERYTHING",
    useAiMatching: true,
  });
});
