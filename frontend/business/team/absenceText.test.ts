import { expect, test } from "vitest";
import { buildAbsence } from "../../core/contract/fixtures/index.js";
import { formatDayAndMonth } from "../../shell/memberText.js";
import { absenceDatesProblem, absenceLine } from "./absenceText.js";

test.each([
  { fields: { kind: "OTHER", delegateName: null, note: null }, line: "Away · {from} – {to}" },
  { fields: { kind: "TRAVEL", delegateName: "Anna", note: null }, line: "Travelling · {from} – {to} · covered by Anna" },
  { fields: { kind: "SICK", delegateName: null, note: "Flu" }, line: "Sick · {from} – {to} · Flu" },
  { fields: { kind: "SABBATICAL", delegateName: "Anna", note: "Back in May" }, line: "SABBATICAL · {from} – {to} · covered by Anna · Back in May" },
])("an absence of $fields reads $line", ({ fields, line }) => {
  const absence = buildAbsence({ ...fields, kind: fields.kind as never, from: "2026-03-03", to: "2026-03-09" });
  expect(absenceLine(absence)).toBe(line.replace("{from}", formatDayAndMonth("2026-03-03")).replace("{to}", formatDayAndMonth("2026-03-09")));
});

test.each([
  ["", "2026-03-09", "Say when the absence starts."],
  ["2026-03-03", "", "Say when the absence ends."],
  ["", "", "Say when the absence starts."],
  ["2026-03-09", "2026-03-03", "That ends before it starts."],
  ["2026-03-03", "2026-03-03", null],
  ["2026-03-03", "2026-03-09", null],
])("from %j to %j: %s", (from, to, problem) => {
  expect(absenceDatesProblem(from, to)).toBe(problem);
});
