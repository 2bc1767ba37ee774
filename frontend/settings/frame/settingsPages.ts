import type { ReactNode } from "react";
import type { IconName } from "../../styles/icons/iconSet.js";

// The page table a settings frame is given, and how its navigation and body are chosen from it.

export interface SettingsPageEntry {
  id: string;
  label: string;
  icon: IconName;
  /** Searched, not drawn. */
  blurb: string;
  keywords?: readonly string[];
  /** False hides the entry and makes its page unreachable. */
  visible?: boolean;
  render: () => ReactNode;
}

export interface SettingsPageGroup {
  /** The caption, unique within one frame. */
  group: string;
  items: readonly SettingsPageEntry[];
}

const isVisible = (entry: SettingsPageEntry) => entry.visible !== false;

/** Whether the entry's label, blurb or one of its keywords holds the search text, letter case aside. */
export function entryMatches(entry: SettingsPageEntry, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (needle === "") return true;
  return [entry.label, entry.blurb, ...(entry.keywords ?? [])].some((text) => text.toLowerCase().includes(needle));
}

/** The groups the navigation lists: visible entries that match, groups left empty dropped. */
export function navigationGroups(groups: readonly SettingsPageGroup[], search: string): SettingsPageGroup[] {
  return groups
    .map((group) => ({ ...group, items: group.items.filter((entry) => isVisible(entry) && entryMatches(entry, search)) }))
    .filter((group) => group.items.length > 0);
}

/** The page the body shows: the selected one if visible, else the fallback if visible, else none. Search plays no part. */
export function shownEntry(groups: readonly SettingsPageGroup[], selectedId: string, fallbackId: string): SettingsPageEntry | null {
  const visible = groups.flatMap((group) => group.items.filter(isVisible));
  return visible.find((entry) => entry.id === selectedId) ?? visible.find((entry) => entry.id === fallbackId) ?? null;
}
