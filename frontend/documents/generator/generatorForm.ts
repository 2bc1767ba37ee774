import type { DocumentPreset, TemplateField, TemplateFieldSource } from "../../core/contract/index.js";
import { cutToUnits } from "../../core/desktop/index.js";

export type Values = Record<string, string>;

export interface FieldGroup {
  name: string;
  fields: TemplateField[];
}

/** Today's date in UTC, day/month/year with two-digit day and month. */
export function britishToday(now = new Date()): string {
  const [year, month, day] = now.toISOString().slice(0, 10).split("-");
  return `${day}/${month}/${year}`;
}

export interface Signed {
  displayName?: string | null;
  workspaceName?: string | null;
}

/** What the client knows for certain of the automatic sources; the rest comes from the server. */
export function knownValues(signed: Signed | null, now = new Date()): Partial<Record<TemplateFieldSource, string>> {
  const known = { date: britishToday(now) };
  return signed ? { ...known, employee_name: signed.displayName ?? "", company_name: signed.workspaceName ?? "" } : known;
}

export interface StartingValues {
  values: Values;
  prefilled: Set<string>;
}

/**
 * The values a form opens with: starting values, overridden by what the client knows, overridden
 * by what the server resolved (for any key); the last two count as filled in by the generator.
 */
export function startingValues(fields: readonly TemplateField[], known: ReturnType<typeof knownValues>, resolved: Values): StartingValues {
  const values: Values = {};
  const prefilled = new Set<string>();
  for (const field of fields) if (field.defaultValue) values[field.key] = field.defaultValue;
  for (const field of fields) {
    const value = field.source ? known[field.source] : undefined;
    if (!value) continue;
    values[field.key] = value;
    prefilled.add(field.key);
  }
  for (const [key, value] of Object.entries(resolved)) {
    values[key] = value;
    prefilled.add(key);
  }
  return { values, prefilled };
}

/** The groups filled from saved sets, in the order first met, each with its fields in order. */
export function groupsOf(fields: readonly TemplateField[]): FieldGroup[] {
  const groups = new Map<string, TemplateField[]>();
  for (const field of fields) {
    if (!field.presetGroup) continue;
    const members = groups.get(field.presetGroup) ?? [];
    members.push(field);
    groups.set(field.presetGroup, members);
  }
  return [...groups].map(([name, members]) => ({ name, fields: members }));
}

/** The text fields outside any group. */
export const detailsOf = (fields: readonly TemplateField[]): TemplateField[] => fields.filter((field) => !field.presetGroup && field.kind === "TEXT");

export const valueOf = (values: Values, key: string): string => (Object.hasOwn(values, key) ? (values[key] ?? "") : "");

/** Required fields still blank: a logo box counts as filled once its image is set. */
export function missingFields(fields: readonly TemplateField[], values: Values, images: ReadonlyMap<string, Uint8Array>): TemplateField[] {
  return fields.filter((field) => field.required && valueOf(values, field.key).trim() === "" && !(field.kind === "IMAGE" && images.has(field.key)));
}

/** The longest file name the service stores, in UTF-16 units. */
const MAX_FILE_NAME = 255;

/**
 * The download's name: the template's name and the first detail typed in, else today's date.
 * Made from other text, it is cut to the longest name there may be, its extension kept.
 */
export function generatedFileName(templateName: string | null, fields: readonly TemplateField[], values: Values, now = new Date()): string {
  const first = detailsOf(fields)
    .map((field) => valueOf(values, field.key).trim())
    .find((value) => value !== "");
  const stem = `${templateName ?? "Document"} - ${first ?? britishToday(now)}`.replace(/[\\/:*?"<>|]/g, "-");
  return `${cutToUnits(stem, MAX_FILE_NAME - ".pdf".length).trimEnd()}.pdf`;
}

export interface PresetChoice {
  values: Values;
  images: Map<string, Uint8Array>;
  /** Keys the set filled. */
  filled: string[];
  /** The logo to fetch into the group's first logo box. */
  logo: { key: string; fileId: string } | null;
}

/** What choosing `preset` (or the empty choice) in a group's select does to the form. */
export function choosePreset(group: FieldGroup, preset: DocumentPreset | null, values: Values, images: ReadonlyMap<string, Uint8Array>): PresetChoice {
  const nextImages = new Map(images);
  if (!preset) {
    const keys = new Set(group.fields.map((field) => field.key));
    for (const key of keys) nextImages.delete(key);
    return { values: Object.fromEntries(Object.entries(values).filter(([key]) => !keys.has(key))), images: nextImages, filled: [], logo: null };
  }
  const nextValues = { ...values };
  const held = preset.valuesJson ?? {};
  const filled: string[] = [];
  for (const field of group.fields) {
    if (!Object.hasOwn(held, field.key)) continue;
    nextValues[field.key] = held[field.key] ?? "";
    filled.push(field.key);
  }
  const logoBox = group.fields.find((field) => field.kind === "IMAGE");
  const logo = preset.imageFileId && logoBox ? { key: logoBox.key, fileId: preset.imageFileId } : null;
  return { values: nextValues, images: nextImages, filled, logo };
}

export interface Outcome {
  shared: boolean;
  payment: boolean;
  filed: boolean;
}

/** The status after Generate: the first that applies. */
export function generatedStatus({ shared, payment, filed }: Outcome): string {
  if (shared) return "Saved, filed and shared to the client portal";
  if (payment) return "Saved and attached to the payment";
  if (filed) return "Saved and filed on the reference";
  return "Saved to your documents";
}
