import { expect, test } from "vitest";
import type { BusinessAccess, Module } from "../../core/contract/index.js";
import { setupSteps, setupSummary } from "./setupSteps.js";

const module = (key: string): Module => ({
  key, name: key, description: null, category: null, position: 0, status: "READY", alwaysOn: false, enabled: true,
  capabilities: [`${key}.view`], levels: {}, businessNav: [],
});
const department = (id: string) => ({ id, name: id, code: null, colour: null, people: 0 });
const person = (areas: number) => ({ areas: Array.from({ length: areas }, (_, i) => ({ id: `a${i}`, name: `A${i}` })) });

const cases: { name: string; access: BusinessAccess; board: { areas: { id: string; name: string }[] }[]; roles: number; counts: string[]; open: string[] }[] = [
  {
    name: "an empty company",
    access: { departments: [], modules: [], cells: {} },
    board: [],
    roles: 0,
    counts: ["0 departments", "0 modules on", "No departments yet", "0 of 0 assigned", "None, which is normal", "Reviewed per person"],
    open: ["departments", "modules", "access", "people"],
  },
  {
    name: "a department whose only cell enforces nothing has no access",
    access: { departments: [department("d1"), department("d2")], modules: [module("ops")], cells: { "d1:ops": { level: "VIEW", capabilities: ["ops.view"] }, "d2:ops": { level: null, capabilities: [] } } },
    board: [person(0), person(0), person(1)],
    roles: 1,
    counts: ["2 departments", "1 module on", "1 of 2 have access", "1 of 3 assigned", "1 defined", "Reviewed per person"],
    open: ["access"],
  },
  {
    name: "everything answered",
    access: { departments: [department("d1")], modules: [module("ops"), module("fin")], cells: { "d1:fin": { level: "EDIT", capabilities: ["fin.view"] } } },
    board: [person(2)],
    roles: 3,
    counts: ["1 department", "2 modules on", "1 of 1 have access", "1 of 1 assigned", "3 defined", "Reviewed per person"],
    open: [],
  },
];

test.each(cases)("$name", ({ access, board, roles, counts, open }) => {
  const steps = setupSteps(access, board, roles);
  expect(steps.map((step) => step.count)).toEqual(counts);
  expect(steps.filter((step) => !step.done).map((step) => step.key)).toEqual(open);
});

test.each([
  [0, "The company is configured. Everything here stays editable — come back whenever the organisation changes."],
  [1, "1 thing needs attention. Nothing here is one-way; change any of it whenever the company does."],
  [4, "4 things need attention. Nothing here is one-way; change any of it whenever the company does."],
])("the summary with %i steps open", (open, text) => {
  const steps = setupSteps({ departments: [], modules: [], cells: {} }, [], 0).map((step, i) => ({ ...step, done: i >= open }));
  expect(setupSummary(steps)).toBe(text);
});
