import type { ReactNode } from "react";
import type { IconName } from "../../styles/icons/iconSet.js";
import { hasCapability } from "../capability.js";
import type { SettingsPageGroup } from "../frame/settingsPages.js";

// The workspace settings' page table: what each page is called, who sees it and what it shows.

/** Who sees a page: holders of a capability, the Owner by role alone, or everyone. */
type Rule = { capability: string } | "owner" | "everyone";

interface PageRow {
  group: string;
  id: string;
  label: string;
  icon: IconName;
  blurb: string;
  keywords: readonly string[];
  rule: Rule;
}

export const zarimPageRows: readonly PageRow[] = [
  {
    group: "Workspace",
    id: "workspace",
    label: "Workspace",
    icon: "building",
    blurb: "Name, logo and how this workspace is identified",
    keywords: ["name", "logo", "branding", "identity", "prefix"],
    rule: { capability: "mailbox.grant" },
  },
  {
    group: "Workspace",
    id: "about",
    label: "About Zarim",
    icon: "info",
    blurb: "Version, channel and updates",
    keywords: ["version", "update", "channel", "licenses", "legal"],
    rule: "everyone",
  },
  {
    group: "Infrastructure",
    id: "mail",
    label: "Mail infrastructure",
    icon: "mail",
    blurb: "Connected mailboxes, sync and email defaults",
    keywords: ["mailboxes", "imap", "gmail", "microsoft", "sync", "connect", "defaults"],
    rule: { capability: "mailbox.grant" },
  },
  {
    group: "Infrastructure",
    id: "storage",
    label: "Storage",
    icon: "folder",
    blurb: "Where files are kept and how much is left",
    keywords: ["storage", "files", "quota", "region", "retention"],
    rule: { capability: "members.manage" },
  },
  {
    group: "Infrastructure",
    id: "ai",
    label: "AI",
    icon: "sparkles",
    blurb: "What AI may do, what it may read and what it may cost",
    keywords: ["ai", "allowance", "credits", "policy", "autonomy", "cost", "budget"],
    rule: { capability: "ai.change_caps" },
  },
  {
    group: "Access",
    id: "identity",
    label: "Identity",
    icon: "userCheck",
    blurb: "Logins, passwords and who may sign in",
    keywords: ["login", "password", "username", "accounts", "seats", "suspend", "remove"],
    rule: { capability: "members.manage" },
  },
  {
    group: "Access",
    id: "delegation",
    label: "Delegation",
    icon: "shield",
    blurb: "Hand an Owner-reserved capability to a named Admin",
    keywords: ["owner", "admin", "grant", "delegate", "reserved", "capability"],
    rule: "owner",
  },
  {
    group: "Access",
    id: "support",
    label: "Support access",
    icon: "help",
    blurb: "Let Zarim support in, for a reason and for a while",
    keywords: ["support", "operator", "diagnostics", "session", "access"],
    rule: { capability: "members.manage" },
  },
];

function allowed(rule: Rule, role: string | null): boolean {
  if (rule === "everyone") return true;
  if (rule === "owner") return role === "OWNER";
  return hasCapability(role, rule.capability);
}

/** The ids of the pages the role sees, in table order. */
export const visiblePageIds = (role: string | null): string[] =>
  zarimPageRows.filter((row) => allowed(row.rule, role)).map((row) => row.id);

/** The first visible page; About, which everyone sees, when no other is. */
export const fallbackPageId = (role: string | null): string => visiblePageIds(role)[0] ?? "about";

/** The frame's groups for the role, each page drawn by `render`. */
export function zarimPageGroups(role: string | null, render: (id: string) => ReactNode): SettingsPageGroup[] {
  const groups: { group: string; items: SettingsPageGroup["items"][number][] }[] = [];
  for (const row of zarimPageRows) {
    let group = groups.find((g) => g.group === row.group);
    if (!group) groups.push((group = { group: row.group, items: [] }));
    const { id, label, icon, blurb, keywords } = row;
    group.items.push({ id, label, icon, blurb, keywords, visible: allowed(row.rule, role), render: () => render(id) });
  }
  return groups;
}
