import { describe, expect, test } from "vitest";
import { buildSuggestion } from "../../core/contract/fixtures/index.js";
import type { Suggestion } from "../../core/contract/index.js";
import { groupSuggestions, suggestionWeight } from "./suggestionGroups.js";

const ops = { id: "mb-ops", address: "ops@lindqvisthale.example" };
const accounts = { id: "mb-accounts", address: "accounts@lindqvisthale.example" };
const gathering = (count: number) => ({ emailIds: Array.from({ length: count }, (_, i) => `m${i}`) });

describe("suggestionWeight", () => {
  test.each<[string, Partial<Suggestion>, number]>([
    ["a to-do without gathered mail", { kind: "TODO", payload: { title: "Call back" } }, 1],
    ["a to-do gathering ten", { kind: "TODO", payload: gathering(10) }, 10],
    ["a reference gathering one", { kind: "REFERENCE", payload: gathering(1) }, 1001],
    ["a reference whose emailIds is not a list", { kind: "REFERENCE", payload: { emailIds: "m1" } }, 1001],
    ["an empty gathering", { kind: "TAG", payload: gathering(0) }, 0],
  ])("%s", (_, change, weight) => {
    expect(suggestionWeight(buildSuggestion(change))).toBe(weight);
  });
});

describe("groupSuggestions", () => {
  test("groups by mailbox, largest first, ties in queue order, items heaviest first", () => {
    const todoTen = buildSuggestion({ mailboxId: ops.id, payload: gathering(10) });
    const reference = buildSuggestion({ mailboxId: ops.id, kind: "REFERENCE", payload: gathering(1) });
    const plain = buildSuggestion({ mailboxId: ops.id });
    const general = buildSuggestion({ mailboxId: null });
    const unseen = buildSuggestion({ mailboxId: "mb-unseen" });
    const otherUnseen = buildSuggestion({ mailboxId: "mb-unseen-2" });
    const billing = buildSuggestion({ mailboxId: accounts.id });
    const billingToo = buildSuggestion({ mailboxId: accounts.id });
    const noField = buildSuggestion();

    const groups = groupSuggestions([general, plain, unseen, billing, todoTen, otherUnseen, reference, billingToo, noField], [ops, accounts]);

    expect(groups.map((g) => [g.key, g.label, g.items.length])).toEqual([
      [ops.id, "ops", 3],
      ["general", "Workspace", 2],
      [accounts.id, "accounts", 2],
      ["mb-unseen", "Mailbox", 1],
      ["mb-unseen-2", "Mailbox", 1],
    ]);
    expect(groups[0]?.items).toEqual([reference, todoTen, plain]);
    expect(groups[1]?.items).toEqual([general, noField]);
  });

  test("equal weights keep the queue's order", () => {
    const queue = Array.from({ length: 4 }, () => buildSuggestion({ mailboxId: ops.id }));
    expect(groupSuggestions(queue, [ops])[0]?.items).toEqual(queue);
  });

  test("an empty queue has no groups", () => {
    expect(groupSuggestions([], [ops])).toEqual([]);
  });
});
