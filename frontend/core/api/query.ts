export type QueryValue = string | number | boolean | null | undefined;
export type QueryRecord = { readonly [field: string]: QueryValue };

type Keep = (value: QueryValue) => boolean;

const form = (value: QueryValue) => encodeURIComponent(String(value)).replace(/%20/g, "+");

function build(record: QueryRecord, keep: Keep, fields: readonly string[] = Object.keys(record)): string {
  const pairs: string[] = [];
  for (const field of fields) {
    const value = record[field];
    if (keep(value)) pairs.push(`${form(field)}=${form(value)}`);
  }
  return pairs.length ? `?${pairs.join("&")}` : "";
}

const given: Keep = (v) => v !== undefined && v !== "";
const present: Keep = (v) => v !== undefined && v !== null && v !== "";
const nonEmpty: Keep = (v) => present(v) && v !== false && v !== 0;

/** Rule A: leaves out absent, null and empty fields. */
export const toQuery = (record: QueryRecord) => build(record, present);
/** Rule B: also leaves out false and 0. */
export const nonEmptyQuery = (record: QueryRecord) => build(record, nonEmpty);
/** Rule C: leaves out absent and empty fields only; null is written as "null". */
export const givenQuery = (record: QueryRecord) => build(record, given);
/** Rule D: the named fields in their fixed order, each left out when absent, null, empty, false or 0. */
export const namedQuery = (record: QueryRecord, fields: readonly string[]) => build(record, nonEmpty, fields);

/** One path segment or single query value, percent-encoded (a space becomes "%20"). */
export const segment = (value: string | number | boolean) => encodeURIComponent(String(value));
