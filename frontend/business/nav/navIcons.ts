import type { NavEntry } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";

// Which icon each Business page shows: by its own key first, then by its module. The keys are the
// server's texts, so they are looked up in maps, never as object properties.

export const entryNavIcons: ReadonlyMap<string, IconName> = new Map([
  ["organization.departments", "grid"],
  ["organization.structure", "hash"],
]);

export const moduleNavIcons: ReadonlyMap<string, IconName> = new Map([
  ["organization", "building"],
  ["people", "users"],
  ["oversight", "eye"],
  ["crm", "users"],
  ["sales", "hash"],
  ["operations", "folder"],
  ["projects", "square"],
  ["suppliers", "briefcase"],
  ["purchasing", "receipt"],
  ["finance", "euro"],
  ["accounting", "landmark"],
  ["catalogue", "hash"],
  ["inventory", "archive"],
  ["documents", "file"],
  ["assets", "archive"],
  ["reports", "list"],
  ["analytics", "summarize"],
  ["approvals", "check"],
  ["automations", "zap"],
  ["integrations", "link"],
  ["audit", "shield"],
  ["settings", "settings"],
  ["custom_objects", "grid"],
]);

/** The heading icon of a navigation section, by its category. */
export const sectionIcons: ReadonlyMap<string, IconName> = new Map([
  ["ORGANIZATION", "building"],
  ["COMMERCIAL", "users"],
  ["OPERATIONS", "folder"],
  ["FINANCE", "euro"],
  ["RESOURCES", "archive"],
  ["INTELLIGENCE", "summarize"],
  ["SYSTEM", "settings"],
]);

/** The overview launcher's icons: the sidebar's module icons and the security module's. */
export const launcherIcons: ReadonlyMap<string, IconName> = new Map([...moduleNavIcons, ["security", "lock"]]);

export const sectionIcon = (category: string): IconName => sectionIcons.get(category) ?? "folder";

/** A sidebar entry's icon: by its key, else by its module, else a folder. */
export const entryIcon = (entry: Pick<NavEntry, "key" | "moduleKey">): IconName =>
  entryNavIcons.get(entry.key) ?? moduleNavIcons.get(entry.moduleKey) ?? "folder";
