import { isRealIsoDate, type FieldKind } from "@zarim/frontend/contract";
import { parse } from "csv-parse/sync";

// Spreadsheet imports: the file's text read into a header and rows, a proposed mapping of its
// columns, and the check of each row against the record type and the records already kept.

/** Rows checked by one step of the check, so a large file takes several steps. */
export const rowsPerStep = 300;

const separators = [",", ";", "\t"] as const;

/** The separator of the header line: whichever of comma, semicolon and tab occurs most outside quotes. */
export function detectSeparator(content: string): string {
  const counts = new Map<string, number>(separators.map((s) => [s, 0]));
  let quoted = false;
  for (const ch of content) {
    if (ch === '"') quoted = !quoted;
    else if (!quoted && (ch === "\n" || ch === "\r")) break;
    else if (!quoted && counts.has(ch)) counts.set(ch, (counts.get(ch) ?? 0) + 1);
  }
  let best = ",";
  for (const [separator, count] of counts) if (count > (counts.get(best) ?? 0)) best = separator;
  return best;
}

/**
 * Reads a delimited text into its header and rows. Quoted fields may hold the separator, line
 * breaks and doubled quotes; lines without any content are skipped; a leading byte-order mark is
 * dropped. Cells are kept as they were written, spaces included; only the column names are trimmed.
 */
export function readDelimited(text: string): { columns: string[]; rows: Record<string, string>[] } {
  const content = text.startsWith("\uFEFF") ? text.slice(1) : text;
  const lines = parse(content, { delimiter: detectSeparator(content), relax_column_count: true, relax_quotes: true, skip_empty_lines: true }) as string[][];
  const [header = [], ...body] = lines.filter((line) => line.some((cell) => cell.trim() !== ""));
  const columns = header.map((c) => c.trim());
  return { columns, rows: body.map((cells) => Object.fromEntries(columns.map((c, index) => [c, cells[index] ?? ""]))) };
}

export interface TargetField {
  key: string;
  label: string;
  kind: FieldKind | "TITLE";
}

const titleWords = new Set(["name", "title", "company", "navn", "nombre", "nom"]);

/** Each column to the field of the same label or key, the record's name for a name-like column, else ignored. */
export function proposeMapping(columns: string[], fields: TargetField[]): Record<string, string> {
  const taken = new Set<string>();
  return Object.fromEntries(
    columns.map((column) => {
      const lower = column.toLowerCase();
      const field = fields.find((f) => !taken.has(f.key) && (f.label.toLowerCase() === lower || f.key === lower || (f.key === "title" && titleWords.has(lower))));
      if (field) taken.add(field.key);
      return [column, field?.key ?? ""];
    }),
  );
}

// A day as spreadsheets write it: 2024-12-31, or day first as 31.12.2024 or 31/12/2024.
const dayFirst = /^(\d{1,2})[./](\d{1,2})[./](\d{4})$/;
const timeOfDay = /^([01]\d|2[0-3]):[0-5]\d(:[0-5]\d(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?$/;

function isDate(text: string): boolean {
  const parts = dayFirst.exec(text);
  return isRealIsoDate(parts ? `${parts[3]}-${parts[2]?.padStart(2, "0")}-${parts[1]?.padStart(2, "0")}` : text);
}

/** A day, optionally followed by T or a space and a time of day with an optional zone. */
function isDateTime(text: string): boolean {
  const [day = "", time, ...rest] = text.split(/[T ]/);
  return rest.length === 0 && isDate(day) && (time === undefined || timeOfDay.test(time));
}

/** Why a cell cannot be kept in a field of its kind, or null when it can. */
export function cellProblem(kind: TargetField["kind"], value: string): string | null {
  if (value === "") return null;
  switch (kind) {
    case "NUMBER":
    case "CURRENCY":
    case "PERCENT":
      return /^-?\d+([.,]\d+)?%?$/.test(value.replace(/[\s\u00a0]/g, "")) ? null : "is not a number";
    case "DATE":
      return isDate(value) ? null : "is not a date";
    case "DATETIME":
      return isDateTime(value) ? null : "is not a date";
    case "BOOLEAN":
      return /^(yes|no|true|false|1|0|y|n)$/i.test(value) ? null : "is not yes or no";
    case "EMAIL":
      return /^[^\s@]+@[^\s@]+$/.test(value) ? null : "is not an e-mail address";
    default:
      return null;
  }
}

export type RowOutcome = { outcome: "NEW" | "UPDATE" | "DUPLICATE"; error: "" } | { outcome: "ERROR"; error: string };

/**
 * The outcome of one row: faulty when it has no name or a cell its field cannot hold; else an
 * update of the record of the same name when a mapped value differs, already there when none
 * does, and new otherwise. `existing` gives a record's data by its name in lower case; a name
 * met earlier in the same file counts as already there.
 */
export function checkRow(
  row: Record<string, string>,
  mapping: Record<string, string>,
  fields: TargetField[],
  existing: ReadonlyMap<string, Record<string, unknown>>,
  seen: Set<string>,
): RowOutcome {
  const values = new Map<string, string>();
  for (const [column, key] of Object.entries(mapping)) if (key) values.set(key, row[column] ?? "");
  const title = values.get("title") ?? "";
  if (title.trim() === "") return { outcome: "ERROR", error: "The row has no name" };
  for (const [key, value] of values) {
    const field = fields.find((f) => f.key === key);
    const problem = field ? cellProblem(field.kind, value) : null;
    if (field && problem) return { outcome: "ERROR", error: `${field.label} “${value}” ${problem}` };
  }
  const name = title.toLowerCase();
  if (seen.has(name)) return { outcome: "DUPLICATE", error: "" };
  seen.add(name);
  const data = existing.get(name);
  if (!data) return { outcome: "NEW", error: "" };
  const differs = [...values].some(([key, value]) => key !== "title" && value !== "" && String(data[key] ?? "") !== value);
  return { outcome: differs ? "UPDATE" : "DUPLICATE", error: "" };
}

/** The counts of the outcomes so far. */
export function statsOf(outcomes: readonly RowOutcome[]) {
  const count = (outcome: RowOutcome["outcome"]) => outcomes.filter((o) => o.outcome === outcome).length;
  return { new: count("NEW"), updates: count("UPDATE"), duplicates: count("DUPLICATE"), errors: count("ERROR") };
}

/** The name under which a file's layout is remembered: its columns, in order. */
export const layoutOf = (columns: readonly string[]) => columns.map((c) => c.toLowerCase()).join("\u0000");
