import { expect, test } from "vitest";
import { ticksChanged, toggledTick } from "./departmentTicks.js";

const department = { members: [{ membershipId: "a" }, { membershipId: "b" }] } as Parameters<typeof ticksChanged>[1];

test.each([
  { case: "the same members", ticked: ["b", "a"], changed: false },
  { case: "one more", ticked: ["a", "b", "c"], changed: true },
  { case: "one fewer", ticked: ["a"], changed: true },
  { case: "one replaced by another", ticked: ["a", "c"], changed: true },
])("$case: changed $changed", ({ ticked, changed }) => {
  expect(ticksChanged(new Set(ticked), department)).toBe(changed);
});

test("ticking and unticking a member leaves the ticks unchanged", () => {
  const ticks = toggledTick(toggledTick(new Set(["a", "b"]), "c"), "c");
  expect(ticksChanged(ticks, department)).toBe(false);
});
