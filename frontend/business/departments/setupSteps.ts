import type { BusinessAccess, PersonWorkload } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { cellOf, hasAccess } from "../access/accessModel.js";

export interface SetupStep {
  key: "departments" | "modules" | "access" | "people" | "roles" | "exceptions";
  title: string;
  detail: string;
  done: boolean;
  count: string;
  /** The tab of the Organization page where the step is answered. */
  link?: { tab: string; label: string };
}

/** The six questions of setting a company up, each answered or not from what is configured now. */
export function setupSteps(access: BusinessAccess, board: readonly Pick<PersonWorkload, "areas">[], roleCount: number): SetupStep[] {
  const d = access.departments.length;
  const a = access.departments.filter((department) => access.modules.some((module) => hasAccess(cellOf(access, department.id, module.key)))).length;
  const m = access.modules.length;
  const p = board.length;
  const q = board.filter((person) => person.areas.length > 0).length;
  return [
    {
      key: "departments",
      title: "How is this company organised?",
      detail: "Departments are the shape of the company — Groups, Reservations, Finance. Access is given to them rather than to people one at a time.",
      done: d > 0,
      count: counted(d, "department", "departments"),
      link: { tab: "structure", label: "Add departments" },
    },
    {
      key: "modules",
      title: "What does this company use?",
      detail: "Every company gets the same tools. Switch off the ones this one does not use — nothing is deleted, and they can come back.",
      done: m > 0,
      count: `${counted(m, "module", "modules")} on`,
    },
    {
      key: "access",
      title: "What may each department reach?",
      detail:
        "A department with people and no access reaches nothing. This is the step that is easiest to leave half done, so it is the one worth checking after every change.",
      done: d > 0 && a === d,
      count: d === 0 ? "No departments yet" : `${a} of ${d} have access`,
      link: { tab: "access", label: "Open the access grid" },
    },
    {
      key: "people",
      title: "Who is in each department?",
      detail: "Somebody in no department inherits no access. That is fine — most people live entirely in Mail and never open Business.",
      done: p > 0 && q > 0,
      count: `${q} of ${p} assigned`,
      link: { tab: "departments", label: "Assign people" },
    },
    {
      key: "roles",
      title: "Does anybody need a role?",
      detail: "Only if somebody’s job cuts across departments. Most companies never need one, so this step is complete either way.",
      done: true,
      count: roleCount === 0 ? "None, which is normal" : `${roleCount} defined`,
    },
    {
      key: "exceptions",
      title: "Does anybody differ from their department?",
      detail:
        "One person who may see Accounting when their department may not, or one who may not approve payments when their department may. Written per person, and a revoke always wins.",
      done: true,
      count: "Reviewed per person",
    },
  ];
}

/** The line above the steps, from how many still need attention. */
export function setupSummary(steps: readonly SetupStep[]): string {
  const open = steps.filter((step) => !step.done).length;
  if (open === 0) return "The company is configured. Everything here stays editable — come back whenever the organisation changes.";
  return `${open} ${open === 1 ? "thing needs" : "things need"} attention. Nothing here is one-way; change any of it whenever the company does.`;
}
