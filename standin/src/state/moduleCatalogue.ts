import type { z } from "zod";

import { AccessLevel, type Module, type ModuleCategory } from "@zarim/frontend/contract";

// The modules the service offers, in display order. Whether one is on is the organisation's.

/** A page of the Business navigation: its key and the label the sidebar shows. */
type NavPage = [key: string, label: string];

type Entry = [key: string, name: string, category: z.output<typeof ModuleCategory>, nav: NavPage[], status?: "SHELL"];

const entries: Entry[] = [
  ["organization", "Organization", "ORGANIZATION", [["organization.setup", "Organization"], ["organization.departments", "Departments"], ["organization.structure", "Positions"]]],
  ["people", "People", "ORGANIZATION", [["people.directory", "People"], ["people.team", "Team"]]],
  ["oversight", "Oversight", "ORGANIZATION", [["oversight.team", "Team oversight"]], "SHELL"],
  ["crm", "Customers", "COMMERCIAL", [["crm.customers", "Companies"]]],
  ["sales", "Sales", "COMMERCIAL", [["sales.pipeline", "Sales"]], "SHELL"],
  ["operations", "Operations", "OPERATIONS", [["operations.work", "Operations"]]],
  ["projects", "Projects", "OPERATIONS", [["projects.list", "Projects"]], "SHELL"],
  ["suppliers", "Suppliers", "COMMERCIAL", [["suppliers.list", "Suppliers"]]],
  ["purchasing", "Purchasing", "FINANCE", [["purchasing.orders", "Purchase orders"]]],
  ["finance", "Finance", "FINANCE", [["finance.dashboard", "Money"]]],
  ["accounting", "Accounting", "FINANCE", [["accounting.ledger", "Accounting"]], "SHELL"],
  ["catalogue", "Catalogue", "RESOURCES", [["catalogue.items", "Catalogue"]]],
  ["inventory", "Inventory", "RESOURCES", [["inventory.stock", "Inventory"]], "SHELL"],
  ["documents", "Documents", "RESOURCES", [["documents.library", "Documents"]]],
  ["assets", "Assets", "RESOURCES", [["assets.register", "Assets"]], "SHELL"],
  ["reports", "Reports", "INTELLIGENCE", [["reports.library", "Reports"]]],
  ["analytics", "Analytics", "INTELLIGENCE", [["analytics.insights", "Analytics"]], "SHELL"],
  ["approvals", "Approvals", "FINANCE", [["approvals.queue", "Approvals"]]],
  ["automations", "Automations", "SYSTEM", [["automations.rules", "Automations"]], "SHELL"],
  ["integrations", "Integrations", "SYSTEM", [["integrations.connected", "Integrations"]], "SHELL"],
  ["audit", "Audit", "SYSTEM", [["audit.trail", "Audit trail"]]],
  ["security", "Security", "SYSTEM", [["security.access", "Security"]], "SHELL"],
  ["settings", "Settings", "SYSTEM", [["settings.configuration", "Configuration"]]],
  ["custom_objects", "Custom objects", "SYSTEM", [["custom_objects.editor", "Record types"]]],
  // Records are reached from the application bar and the record lists, not from the navigation.
  ["management", "Records", "OPERATIONS", []],
  ["portal", "Client portal", "COMMERCIAL", [["portal.admin", "Client portal"]]],
];

const alwaysOn = new Set(["organization", "settings"]);

/** What a module's capabilities let one do, in the module's order. */
const actions = ["view", "create", "edit", "approve", "manage"] as const;
export type ModuleAction = (typeof actions)[number];

// Each level holds what the one below it holds and adds one thing: View sees, Create adds new
// records, Edit changes what is there, Approve decides as well, Manage exports and administers.
// Admin is everything the module offers.
const ladder: Record<z.output<typeof AccessLevel>, readonly ModuleAction[]> = {
  VIEW: actions.slice(0, 1),
  CREATE: actions.slice(0, 2),
  EDIT: actions.slice(0, 3),
  APPROVE: actions.slice(0, 4),
  MANAGE: actions,
  ADMIN: actions,
};

/** The capability of a module that lets one do the action. */
export function moduleCapability(moduleKey: string, action: ModuleAction): string {
  return `${moduleKey}.${action}`;
}

/** The capabilities an access cell of the module at this level holds. */
export function levelCapabilities(moduleKey: string, level: z.output<typeof AccessLevel>): string[] {
  return ladder[level].map((action) => moduleCapability(moduleKey, action));
}

/** The catalogue as the organisation with these modules switched on sees it. */
export function moduleCatalogue(enabled: readonly string[]): z.output<typeof Module>[] {
  return entries.map(([key, name, category, nav, status], position) => ({
    key, name, description: null, category, position, status: status ?? "READY", alwaysOn: alwaysOn.has(key),
    enabled: alwaysOn.has(key) || enabled.includes(key),
    capabilities: actions.map((action) => moduleCapability(key, action)),
    levels: Object.fromEntries(AccessLevel.options.map((level) => [level, levelCapabilities(key, level)])),
    businessNav: nav.map(([page]) => page),
  }));
}

/** The navigation entries of a module, with their labels, in display order. */
export function modulePages(key: string): readonly NavPage[] {
  return entries.find(([known]) => known === key)?.[3] ?? [];
}

export function isModuleKey(key: string): boolean {
  return entries.some(([known]) => known === key);
}

export function isAlwaysOn(key: string): boolean {
  return alwaysOn.has(key);
}
