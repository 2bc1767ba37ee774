import { expect, test } from "vitest";
import type { SuggestionKind } from "../../core/contract/index.js";
import { dayLine, firstName, greeting, suggestionLabel } from "./homeText.js";

test.each([
  [11, 59, "Good morning"],
  [12, 0, "Good afternoon"],
  [17, 59, "Good afternoon"],
  [18, 0, "Good evening"],
])("at %i:%i the greeting is %s", (hour, minute, text) => {
  expect(greeting(new Date(2025, 2, 14, hour, minute))).toBe(text);
});

test.each([
  { user: { displayName: "Mira Lindqvist", username: "lhf-mira" }, name: "Mira" },
  { user: { displayName: "", username: "mira@lindqvist.example" }, name: "mira" },
  { user: { displayName: "", username: "" }, name: "" },
  { user: undefined, name: "" },
])("first name of $user is '$name'", ({ user, name }) => {
  expect(firstName(user)).toBe(name);
});

test.each([
  [1, 0, "1 thing needed attention before today."],
  [2, 5, "2 things needed attention before today."],
  [0, 1, "1 thing due today."],
  [0, 3, "3 things due today."],
  [0, 0, "Nothing is overdue. That is worth noticing."],
])("with %i overdue and %i due today", (overdue, today, line) => {
  expect(dayLine(overdue, today)).toBe(line);
});

test("suggestion labels", () => {
  expect([suggestionLabel("REFERENCE_LINK"), suggestionLabel("DRAFT_REPLY"), suggestionLabel("constructor" as SuggestionKind)]).toEqual([
    "A message that belongs to existing work",
    "A suggestion",
    "A suggestion",
  ]);
});
