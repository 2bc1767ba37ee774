// The contract's limits of a field as input attributes, and the form's own check of a value
// against the field's schema, worded as the server's refusals are.
import type { ZodType } from "zod";
import { issueText } from "./refusals";
import { textLimitsOf } from "./values";

/** Attributes of an `<input>` or `<textarea>` that hold it to its schema. */
export interface InputLimits {
  minLength?: number;
  maxLength?: number;
  min?: number;
  max?: number;
  step?: number;
  pattern?: string;
}

interface SchemaDef {
  type: string;
  format?: string;
  innerType?: ZodType;
  in?: ZodType;
  checks?: readonly { _zod: { def: CheckDef; check?: unknown } }[];
}

interface CheckDef {
  check: string;
  minimum?: number;
  maximum?: number;
  length?: number;
  value?: number;
  inclusive?: boolean;
  format?: string;
  pattern?: RegExp;
}

const wrappers = new Set(["optional", "nullable", "default", "prefault", "catch", "readonly", "nonoptional"]);
const integerFormats = new Set(["safeint", "int32", "uint32"]);

function baseDef(schema: ZodType): SchemaDef {
  let def = schema._zod.def as SchemaDef;
  for (;;) {
    const inner = wrappers.has(def.type) ? def.innerType : def.type === "pipe" ? def.in : undefined;
    if (!inner) return def;
    def = inner._zod.def as SchemaDef;
  }
}

/** The input attributes a field's schema states: lengths, bounds, whole-number step, pattern. */
export function inputLimits(schema: ZodType): InputLimits {
  const def = baseDef(schema);
  const limits: InputLimits = {};
  const integer = def.type === "number" && integerFormats.has(def.format ?? "");
  // A pattern matched after the value is changed (lower-cased, say) would refuse what the
  // server takes, so it is left to the form's check.
  let changed = false;
  for (const check of def.checks ?? []) {
    const c = check._zod.def;
    if (c.check === "overwrite") changed = true;
    const text = c.check === "custom" ? textLimitsOf(check._zod.check) : undefined;
    if (text) {
      const min = text.exactly ?? text.min;
      const max = text.exactly ?? text.max;
      if (min !== undefined) limits.minLength = min;
      if (max !== undefined) limits.maxLength = max;
    }
    if (c.check === "min_length") limits.minLength = c.minimum;
    if (c.check === "max_length") limits.maxLength = c.maximum;
    if (c.check === "length_equals") limits.minLength = limits.maxLength = c.length;
    if (c.check === "string_format" && c.format === "regex" && c.pattern && !c.pattern.flags && !changed) limits.pattern = c.pattern.source;
    if (c.check === "multiple_of") limits.step = c.value;
    if (c.value !== undefined && (c.check === "greater_than" || c.check === "less_than")) {
      const bound = c.inclusive ? c.value : integer ? c.value + (c.check === "greater_than" ? 1 : -1) : undefined;
      if (bound !== undefined) limits[c.check === "greater_than" ? "min" : "max"] = bound;
    }
  }
  if (integer && limits.step === undefined) limits.step = 1;
  return limits;
}

const TYPED_NUMBER = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)$/;

/**
 * A number typed as text, to check against its field's schema: NaN for blank text, which reads as
 * missing; the number for digits with one point or comma; any other text as it stands, which a
 * number's schema refuses with "use a number" or "use a whole number", never read as 0 or cut.
 */
export function typedNumber(typed: string): number | string {
  const text = typed.trim();
  if (!text) return Number.NaN;
  return TYPED_NUMBER.test(text) ? Number(text.replace(",", ".")) : text;
}

/** The form's check of one field: null when the value fits, else "Name: at most 80 characters". */
export function fieldProblem(label: string, schema: ZodType, value: unknown): string | null {
  const result = schema.safeParse(value, { reportInput: true });
  const issue = result.success ? undefined : result.error.issues[0];
  return issue ? issueText(issue, label) : null;
}

/**
 * One field of a form to check: its label, its schema, the value to send, and the name of the
 * request's field it fills, by which a refusal of it marks its input.
 */
export type FieldCheck = readonly [label: string, schema: ZodType, value: unknown, field?: string];

/** A form's own check refusing a value before it is sent; it names the field as the server's refusals do. */
export class FieldCheckError extends Error {
  override readonly name = "FieldCheckError";
  readonly details: { issues: { path: string; code: "custom"; message: string }[] };
  constructor(text: string, field: string | undefined) {
    super(text);
    this.details = { issues: field === undefined ? [] : [{ path: field, code: "custom", message: text }] };
  }
}

/** The first problem of a form's fields, with the request's field it concerns where the check names one. */
export function formFieldProblem(fields: readonly FieldCheck[]): { text: string; field: string | undefined } | null {
  for (const [label, schema, value, field] of fields) {
    const text = fieldProblem(label, schema, value);
    if (text) return { text, field };
  }
  return null;
}

/** The first problem of a form's fields. */
export function formProblem(fields: readonly FieldCheck[]): string | null {
  return formFieldProblem(fields)?.text ?? null;
}

/** Throws the first problem of a form's fields, for a write runner to show where a refusal goes. */
export function checkFields(fields: readonly FieldCheck[]): void {
  const problem = formFieldProblem(fields);
  if (problem) throw new FieldCheckError(problem.text, problem.field);
}
