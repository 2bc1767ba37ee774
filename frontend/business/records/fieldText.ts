import type { FieldDefinition, FieldKind, ObjectType } from "../../core/contract/index.js";

// How a record's field values read on the list and the detail, and how the detail's one-line
// editor holds them.

/**
 * A value as shown: a list joined, yes/no for a flag, a map as "key: value" pairs; null when there
 * is nothing (absent, null or empty text).
 */
export function fieldValueText(value: unknown): string | null {
  if (value === undefined || value === null || value === "") return null;
  if (Array.isArray(value)) return value.map((item) => fieldValueText(item) ?? "—").join(", ");
  if (typeof value === "boolean") return value ? "Yes" : "No";
  if (typeof value === "object") return Object.entries(value).map(([key, item]) => `${key}: ${fieldValueText(item) ?? "—"}`).join(", ");
  return String(value);
}

/** A value as the editor holds it: empty for nothing, a list joined by bare commas, flags and numbers as written. */
export function fieldEditText(value: unknown): string {
  if (value === undefined || value === null) return "";
  if (Array.isArray(value)) return value.map(String).join(",");
  if (typeof value === "object") return JSON.stringify(value);
  return String(value);
}

/** The label of a status key in its type, else the key itself. */
export const statusLabel = (type: ObjectType | undefined, key: string): string => type?.statuses.find((s) => s.key === key)?.label ?? key;

const notListed: ReadonlySet<FieldKind> = new Set(["LONG_TEXT", "FILE", "RELATION", "MULTI_SELECT"]);

/** The fields a records table gives a column: the first three that fit in one cell. */
export const fieldColumns = (type: ObjectType | undefined): FieldDefinition[] => (type?.fields ?? []).filter((f) => !notListed.has(f.kind)).slice(0, 3);

export interface RoleOption {
  key: string;
  label: string;
}

/** The choices in a select field's configuration; entries that are not a key and a label are left out. */
export function fieldOptions(field: FieldDefinition | undefined): RoleOption[] {
  const options = field?.config.options;
  if (!Array.isArray(options)) return [];
  return options.flatMap((option) => {
    if (typeof option !== "object" || option === null || Array.isArray(option)) return [];
    const { key, label } = option;
    return typeof key === "string" && typeof label === "string" ? [{ key, label }] : [];
  });
}

/** The options of the type's "roles" multi-select, which narrow a list by role. */
export const roleOptions = (type: ObjectType | undefined): RoleOption[] => fieldOptions(type?.fields?.find((f) => f.key === "roles" && f.kind === "MULTI_SELECT"));
