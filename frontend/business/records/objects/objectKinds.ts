import { choiceKinds, type AddFieldRequest, type FieldKind, type FieldOption } from "../../../core/contract/index.js";

// What a workspace may define: the kinds of field it can add, and keys made from names.

/** The kinds offered for a new field, in the order offered. */
export const fieldKindLabels: ReadonlyMap<FieldKind, string> = new Map<FieldKind, string>([
  ["TEXT", "Text"],
  ["LONG_TEXT", "Long text"],
  ["NUMBER", "Number"],
  ["CURRENCY", "Currency"],
  ["PERCENT", "Percentage"],
  ["DATE", "Date"],
  ["DATETIME", "Date and time"],
  ["BOOLEAN", "Yes / no"],
  ["SELECT", "Single select"],
  ["MULTI_SELECT", "Multi-select"],
  ["PERSON", "Person"],
  ["ORGANIZATION", "Organization"],
  ["RELATION", "Relation"],
  ["URL", "URL"],
  ["EMAIL", "Email"],
  ["PHONE", "Phone"],
  ["LOCATION", "Location"],
  ["FILE", "File"],
  ["STATUS", "Status"],
]);

/** The kind as the field table names it: its label, else the kind itself. */
export const fieldKindLabel = (kind: string): string => fieldKindLabels.get(kind as FieldKind) ?? kind;

const KEY_LENGTH = 48;
const KEY = /^[a-z][a-z0-9_]+$/;

/** Said when a name holds nothing a key can be made of. */
export const NAME_WITHOUT_KEY = "The name needs a letter or a digit";

/**
 * A key from a name, one the service takes for any name with a letter or a digit in it: lower
 * case, each run of other characters than a–z and 0–9 one "_", none at the ends; "k_" before a
 * key that would begin with a digit or be one character long; a name in other letters ("日本")
 * is keyed by its characters' code points. Empty for a name of no letter or digit ("!!!").
 */
export function keyFromLabel(label: string): string {
  const plain = label
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "_")
    .replace(/^_+|_+$/g, "")
    .slice(0, KEY_LENGTH)
    .replace(/_+$/, "");
  const own = [...label].filter((character) => /[\p{L}\p{N}]/u.test(character));
  const made = KEY.test(plain) ? plain : plain ? `k_${plain}` : own.length > 0 ? `k_${own.map((character) => character.codePointAt(0)?.toString(16)).join("_")}` : "";
  return made.slice(0, KEY_LENGTH).replace(/_+$/, "");
}

export interface NewTypeForm {
  singular: string;
  plural: string;
  prefix: string;
}

/** The record type a filled-in form creates, with the two statuses every new type starts with. */
export function newObjectType(form: NewTypeForm) {
  const singular = form.singular.trim();
  const plural = form.plural.trim();
  const prefix = form.prefix.trim().toUpperCase();
  return {
    key: keyFromLabel(plural || singular),
    nameSingular: singular,
    namePlural: plural || `${singular}s`,
    codePrefix: prefix || null,
    statuses: [
      { key: "ACTIVE", label: "Active", colour: "green" },
      { key: "CLOSED", label: "Closed", colour: "grey", terminal: true },
    ],
  };
}

/** The choices typed for a select field, one per comma or line; each is kept under its own text, once. */
export function choicesFromText(text: string): FieldOption[] {
  const labels = new Set(text.split(/[,\n]/).map((choice) => choice.trim()).filter(Boolean));
  return [...labels].map((label) => ({ key: label, label }));
}

/** The field a filled-in form adds: a select field brings its choices, any other kind none. */
export function newField(label: string, kind: FieldKind, choices: string): AddFieldRequest {
  const trimmed = label.trim();
  const field = { key: keyFromLabel(trimmed), label: trimmed, kind };
  return choiceKinds.has(kind) ? { ...field, config: { options: choicesFromText(choices) } } : field;
}
