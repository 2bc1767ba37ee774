import { describe, expect, test } from "vitest";
import { buildEmployment } from "../../core/contract/fixtures/index.js";
import type { Employment } from "../../core/contract/index.js";
import { reportingChart } from "./reportingChart.js";

type Person = [name: string, manager: string | null, status?: Employment["status"]];

/** Employments named by their ids, each managed by the one whose name is given. */
const people = (rows: Person[]) =>
  rows.map(([name, manager, status = "ACTIVE"]) => buildEmployment({ employmentId: name, name, managerEmploymentId: manager, status }));
const chart = (rows: Person[]) => reportingChart(people(rows)).map(({ person, depth }) => `${depth} ${person.name}`);

describe("the reporting chart", () => {
  test.each<{ name: string; rows: Person[]; chart: string[] }>([
    {
      name: "two roots, each followed at once by the people below them",
      rows: [["Ana", null], ["Ben", "Cy"], ["Cy", null], ["Dee", "Ana"], ["Eli", "Dee"]],
      chart: ["0 Ana", "1 Dee", "2 Eli", "0 Cy", "1 Ben"],
    },
    {
      name: "suspended and ended people are left out",
      rows: [["Ana", null], ["Ben", "Ana", "SUSPENDED"], ["Cy", null, "ENDED"]],
      chart: ["0 Ana"],
    },
    {
      name: "someone whose manager is not active stands at the top with their own reports",
      rows: [["Ana", null], ["Ben", "Old", "ACTIVE"], ["Old", null, "ENDED"], ["Cy", "Ben"]],
      chart: ["0 Ana", "0 Ben", "1 Cy"],
    },
    {
      name: "a loop of managers is shown once, broken at its first member",
      rows: [["Ana", null], ["Ben", "Cy"], ["Cy", "Dee"], ["Dee", "Ben"]],
      chart: ["0 Ana", "0 Ben", "1 Dee", "2 Cy"],
    },
    {
      name: "a manager nobody has heard of counts as none reached",
      rows: [["Ana", "gone"]],
      chart: ["0 Ana"],
    },
  ])("$name", ({ rows, chart: expected }) => {
    expect(chart(rows)).toEqual(expected);
  });
});
