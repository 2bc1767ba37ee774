import type { Reference, ReferenceState } from "../../core/contract/index.js";
import type { ContextMenuItem } from "../../shell/ContextMenu.js";
import type { IconName } from "../../styles/icons/iconSet.js";

// The list face's choices: state tabs, sorts, tiles, the menu by state and the saved layout.

export const ReferenceStateTabs: readonly { id: ReferenceState | ""; label: string }[] = [
  { id: "", label: "All" },
  { id: "PROPOSED", label: "Proposed" },
  { id: "ACTIVE", label: "Active" },
  { id: "CLOSED", label: "Closed" },
  { id: "ARCHIVED", label: "Archived" },
];

export type ReferenceSort = "activity" | "messages" | "open" | "title";

export const ReferenceSorts: readonly { id: ReferenceSort; label: string }[] = [
  { id: "activity", label: "Last activity" },
  { id: "messages", label: "Most mail" },
  { id: "open", label: "Open tasks" },
  { id: "title", label: "Name" },
];

const collator = new Intl.Collator();
const byKey: Record<ReferenceSort, (a: Reference, b: Reference) => number> = {
  activity: (a, b) => Date.parse(b.lastActivityAt) - Date.parse(a.lastActivityAt),
  messages: (a, b) => b.messageCount - a.messageCount,
  open: (a, b) => b.openTodoCount - a.openTodoCount,
  title: (a, b) => collator.compare(a.title, b.title),
};

/** A sorted copy; equal keys keep the server's order. */
export function sortReferences(references: readonly Reference[], key: string): Reference[] {
  const compare = byKey[key as ReferenceSort] ?? byKey.activity;
  return [...references].sort(compare);
}

export interface ListChoice {
  tab: ReferenceState | "";
  waitingOnly: boolean;
}

export interface StatTile {
  id: string;
  /** Its label, given the workspace's plural term for references. */
  label: (plural: string) => string;
  tone: string;
  icon: IconName;
  count: (r: Reference) => boolean;
  active: (choice: ListChoice) => boolean;
  picks: ListChoice;
}

/** A tile counts what picking it lists: the working and waiting tiles count as their lists are filtered. */
export const statTiles: readonly StatTile[] = [
  { id: "total", label: (plural) => `Total ${plural.toLowerCase()}`, tone: "slate", icon: "hash", count: () => true, active: (c) => c.tab === "" && !c.waitingOnly, picks: { tab: "", waitingOnly: false } },
  { id: "working", label: () => "Working", tone: "blue", icon: "link", count: (r) => r.state === "ACTIVE", active: (c) => c.tab === "ACTIVE" && !c.waitingOnly, picks: { tab: "ACTIVE", waitingOnly: false } },
  { id: "proposed", label: () => "Proposed", tone: "purple", icon: "sparkle", count: (r) => r.state === "PROPOSED", active: (c) => c.tab === "PROPOSED", picks: { tab: "PROPOSED", waitingOnly: false } },
  { id: "waiting", label: () => "Waiting", tone: "amber", icon: "clock", count: (r) => r.state !== "ARCHIVED" && r.waiting, active: (c) => c.waitingOnly, picks: { tab: "", waitingOnly: true } },
  { id: "closed", label: () => "Closed", tone: "green", icon: "check", count: (r) => r.state === "CLOSED", active: (c) => c.tab === "CLOSED", picks: { tab: "CLOSED", waitingOnly: false } },
  { id: "archived", label: () => "Archived", tone: "teal", icon: "archive", count: (r) => r.state === "ARCHIVED", active: (c) => c.tab === "ARCHIVED", picks: { tab: "ARCHIVED", waitingOnly: false } },
];

const moves: Partial<Record<ReferenceState, { id: string; label: string; icon: IconName; to: ReferenceState }>> = {
  PROPOSED: { id: "confirm", label: "This is real work", icon: "check", to: "ACTIVE" },
  ACTIVE: { id: "close", label: "Close", icon: "check", to: "CLOSED" },
  CLOSED: { id: "reopen", label: "Reopen", icon: "refresh", to: "ACTIVE" },
};

export function referenceMenuItems(
  reference: Pick<Reference, "state">,
  move: (to: ReferenceState) => unknown,
  open: () => unknown,
): ContextMenuItem[] {
  const items: ContextMenuItem[] = [{ id: "open", label: "Open", icon: "folderOpen", onSelect: open }];
  const next = moves[reference.state];
  if (next) items.push({ id: next.id, label: next.label, icon: next.icon, onSelect: () => move(next.to) });
  if (reference.state === "ARCHIVED") items.push({ id: "restore", label: "Restore", icon: "refresh", onSelect: () => move("ACTIVE") });
  else items.push({ id: "archive", label: "Archive", icon: "archive", onSelect: () => move("ARCHIVED") });
  return items;
}

export type ReferenceLayout = "grid" | "list";
