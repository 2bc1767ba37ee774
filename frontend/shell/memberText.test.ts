import { expect, test } from "vitest";
import { capitalise, formatAbsenceRange, isAwayToday } from "./memberText.js";

// Today is the UTC calendar day: late on the 9th in the west is already the 10th.
const now = new Date("2026-03-10T01:00:00Z");

test.each([
  { from: null, to: null, away: false },
  { from: "2026-03-10", to: "2026-03-10", away: true },
  { from: "2026-03-11", to: null, away: false },
  { from: null, to: "2026-03-12", away: true },
  { from: "2026-03-01", to: "2026-03-09", away: false },
  { from: "2026-03-01", to: null, away: true },
])("away from $from to $to: $away", ({ from, to, away }) => {
  expect(isAwayToday({ absenceFrom: from, absenceTo: to }, now)).toBe(away);
});

test("an open end reads as a dash", () => {
  expect(formatAbsenceRange("2026-03-09", null)).toMatch(/^9 .+ → —$|^.+ 9 → —$/);
  expect(formatAbsenceRange(null, null)).toBe("— → —");
});

test.each([
  ["OWNER", "Owner"],
  ["REMOVAL_PENDING", "Removal_pending"],
  ["", ""],
])("capitalise %s", (text, shown) => {
  expect(capitalise(text)).toBe(shown);
});
