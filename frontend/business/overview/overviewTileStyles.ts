import type { IconName } from "../../styles/icons/iconSet.js";

export interface TileStyle {
  icon: IconName;
  tone: string;
  /** Shown under a figure of 0; empty for none. */
  hint: string;
}

/** The look of a tile by a fragment of its key; the first row whose fragment the key holds wins. */
export const overviewTileStyles: readonly (TileStyle & { fragment: string })[] = [
  { fragment: "receivables", icon: "euro", tone: "green", hint: "No open receivables" },
  { fragment: "payables", icon: "receipt", tone: "amber", hint: "Nothing due to pay" },
  { fragment: "payments", icon: "receipt", tone: "amber", hint: "Nothing due to pay" },
  { fragment: "operations", icon: "folder", tone: "blue", hint: "No active operations yet" },
  { fragment: "companies", icon: "building", tone: "purple", hint: "Add your first company" },
  { fragment: "contacts", icon: "users", tone: "purple", hint: "Add your first company" },
  { fragment: "people", icon: "users", tone: "teal", hint: "Invite your team" },
  { fragment: "departments", icon: "grid", tone: "teal", hint: "Set up departments" },
];

const plainTile: TileStyle = { icon: "grid", tone: "blue", hint: "" };

/** The style of the tile with this key, in any letter case; a key no row matches looks plain. */
export function tileStyle(key: string): TileStyle {
  const lower = key.toLowerCase();
  const row = overviewTileStyles.find((candidate) => lower.includes(candidate.fragment));
  return row ? { icon: row.icon, tone: row.tone, hint: row.hint } : plainTile;
}
