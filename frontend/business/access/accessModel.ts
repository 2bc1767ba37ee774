import { accessCellKey, type AccessCell, type AccessLevel, type BusinessAccess } from "../../core/contract/index.js";
import { areaColours, swatchOf } from "../areas/areaColours.js";

/** What the grid shows for a department and module: a level, no cell, or capabilities set one by one. */
export type DisplayLevel = AccessLevel | "NONE" | "CUSTOM";

export type LevelTone = "none" | "view" | "edit" | "approve" | "manage" | "custom";

export interface LevelOption {
  value: AccessLevel | "NONE";
  label: string;
  hint: string;
}

/** The levels a department may be given, lowest first; "None" takes the access away. */
export const ACCESS_LEVELS: readonly LevelOption[] = [
  { value: "NONE", label: "None", hint: "Cannot open it at all" },
  { value: "VIEW", label: "View", hint: "Can see, cannot change" },
  { value: "CREATE", label: "Create", hint: "Can add new records" },
  { value: "EDIT", label: "Edit", hint: "Can change what is there" },
  { value: "APPROVE", label: "Approve", hint: "Can decide as well as edit" },
  { value: "MANAGE", label: "Manage", hint: "Can export and administer" },
  { value: "ADMIN", label: "Admin", hint: "Everything the module offers" },
];

export const LEVEL_TONES: Readonly<Record<DisplayLevel, LevelTone>> = {
  NONE: "none",
  VIEW: "view",
  CREATE: "edit",
  EDIT: "edit",
  APPROVE: "approve",
  MANAGE: "manage",
  ADMIN: "manage",
  CUSTOM: "custom",
};

export const levelLabel = (level: DisplayLevel): string =>
  level === "CUSTOM" ? "Custom" : (ACCESS_LEVELS.find((option) => option.value === level)?.label ?? level);

/** The department colours the builder offers, in order; the first is a new department's. */
export const DEPARTMENT_SWATCHES = areaColours;

/** The paint of a department's dot: its stored colour's swatch, or nothing for none. */
export const departmentDotColour = (colour: string | null): string | undefined => (colour ? swatchOf(colour).hex : undefined);

export const cellOf = (access: BusinessAccess, departmentId: string, moduleKey: string): AccessCell | undefined =>
  Object.hasOwn(access.cells, accessCellKey(departmentId, moduleKey)) ? access.cells[accessCellKey(departmentId, moduleKey)] : undefined;

/** No cell is "None"; a cell without a level holds capabilities no level describes. */
export const displayLevel = (cell: AccessCell | undefined): DisplayLevel => (cell ? (cell.level ?? "CUSTOM") : "NONE");

/** The capabilities a cell enforces, one a line. */
export const cellTooltip = (cell: AccessCell | undefined): string =>
  cell && cell.capabilities.length > 0 ? cell.capabilities.join("\n") : "No access";

/** Whether a department reaches the module at all. */
export const hasAccess = (cell: AccessCell | undefined): boolean => (cell?.capabilities.length ?? 0) > 0;

/** The working selection after ticking a capability: a held one leaves, a new one goes to the end. */
export const toggled = (selection: readonly string[], capability: string): string[] =>
  selection.includes(capability) ? selection.filter((held) => held !== capability) : [...selection, capability];
