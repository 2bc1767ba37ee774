import type { BusinessNavigation } from "../../core/contract/index.js";
import { navigationKeys } from "../nav/businessNavStore.js";
import { moduleEntry } from "../routes/ModulePlaceholder.js";

/** A set-up step of a new organisation: the page it opens, and the module that page belongs to. */
export interface SetupStep {
  num: string;
  title: string;
  line: string;
  key: string;
  moduleKey: string;
  /** The module's name while the module list has not told it. */
  moduleName: string;
}

export const setupSteps: readonly SetupStep[] = [
  { num: "1", title: "Invite your team", line: "Give each person the departments and access they need.", key: "people.directory", moduleKey: "people", moduleName: "People" },
  { num: "2", title: "Add your companies", line: "Clients and suppliers become records mail can link to.", key: "crm.customers", moduleKey: "crm", moduleName: "Customers" },
  { num: "3", title: "Track the money", line: "Receivables and payments, pulled from the mail you already get.", key: "finance.dashboard", moduleKey: "finance", moduleName: "Finance" },
];

/**
 * The page a step opens: its own key where the navigation holds it (or before any navigation
 * came), else the first page of its module; null when the navigation holds no page of the module
 * (it is off, or out of the member's reach).
 */
export function stepPage(navigation: BusinessNavigation | null, step: SetupStep): string | null {
  if (!navigation || navigationKeys(navigation).includes(step.key)) return step.key;
  return moduleEntry(navigation, step.moduleKey)?.key ?? null;
}
