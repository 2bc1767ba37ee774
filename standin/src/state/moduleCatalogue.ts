import type { z } from "zod";

import type { Module, ModuleCategory } from "@zarim/frontend/contract";

// The modules the service offers, in display order. Whether one is on is the organisation's.

type Entry = [key: string, name: string, category: z.output<typeof ModuleCategory>, nav: string[], status?: "SHELL"];

const entries: Entry[] = [
  ["organization", "Organisation", "ORGANIZATION", ["structure", "areas"]],
  ["people", "People", "ORGANIZATION", ["people", "absences"]],
  ["oversight", "Oversight", "ORGANIZATION", ["oversight"], "SHELL"],
  ["crm", "Customers", "COMMERCIAL", ["companies", "contacts"]],
  ["sales", "Sales", "COMMERCIAL", ["sales"], "SHELL"],
  ["operations", "Operations", "OPERATIONS", ["jobs"]],
  ["projects", "Projects", "OPERATIONS", ["projects"], "SHELL"],
  ["suppliers", "Suppliers", "COMMERCIAL", ["suppliers"]],
  ["purchasing", "Purchasing", "FINANCE", ["purchase_orders"]],
  ["finance", "Finance", "FINANCE", ["money", "payment_runs"]],
  ["accounting", "Accounting", "FINANCE", ["accounting"], "SHELL"],
  ["catalogue", "Catalogue", "RESOURCES", ["catalogue"]],
  ["inventory", "Inventory", "RESOURCES", ["inventory"], "SHELL"],
  ["documents", "Documents", "RESOURCES", ["documents", "templates"]],
  ["assets", "Assets", "RESOURCES", ["assets"], "SHELL"],
  ["reports", "Reports", "INTELLIGENCE", ["reports"]],
  ["analytics", "Analytics", "INTELLIGENCE", ["analytics"], "SHELL"],
  ["approvals", "Approvals", "FINANCE", ["approvals"]],
  ["automations", "Automations", "SYSTEM", ["automations"], "SHELL"],
  ["integrations", "Integrations", "SYSTEM", ["integrations"], "SHELL"],
  ["audit", "Audit", "SYSTEM", ["audit"]],
  ["security", "Security", "SYSTEM", ["access"]],
  ["settings", "Settings", "SYSTEM", ["settings"]],
  ["custom_objects", "Custom objects", "SYSTEM", ["objects"]],
  ["management", "Records", "OPERATIONS", ["records"]],
  ["portal", "Client portal", "COMMERCIAL", ["portal"]],
];

const alwaysOn = new Set(["organization", "settings"]);

/** The catalogue as the organisation with these modules switched on sees it. */
export function moduleCatalogue(enabled: readonly string[]): z.output<typeof Module>[] {
  return entries.map(([key, name, category, nav, status], position) => ({
    key, name, description: null, category, position, status: status ?? "READY", alwaysOn: alwaysOn.has(key),
    enabled: alwaysOn.has(key) || enabled.includes(key),
    capabilities: [`${key}.view`, `${key}.edit`, `${key}.manage`],
    levels: { VIEW: [`${key}.view`], EDIT: [`${key}.view`, `${key}.edit`], ADMIN: [`${key}.view`, `${key}.edit`, `${key}.manage`] },
    businessNav: nav,
  }));
}

export function isModuleKey(key: string): boolean {
  return entries.some(([known]) => known === key);
}

export function isAlwaysOn(key: string): boolean {
  return alwaysOn.has(key);
}
