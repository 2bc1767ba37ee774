import type { ZodType } from "zod";
import { announceChanges } from "./changes.js";
import { givenQuery, namedQuery, nonEmptyQuery, segment, toQuery, type QueryRecord, type QueryValue } from "./query.js";
import type { RequestCache } from "./requestCache.js";
import type { ApiRequest, HttpMethod } from "./requestCore.js";

/** How a read turns its argument after the path parameters into query text. */
export type QuerySpec =
  | { rule: "A" | "B" | "C" }
  | { rule: "D"; fields: readonly string[] }
  /** One value under `name`, percent-encoded, left out when absent, null, empty or false. */
  | { param: string; fallback?: QueryValue }
  /** A flag written as name=true when the argument is true. */
  | { flag: string }
  | { fixed: string };

export interface OperationRow {
  method: HttpMethod;
  /** Path with {param} placeholders, filled in order from the leading arguments. */
  path: string;
  /** Named body values taken from the arguments after the path parameters, in order. */
  body?: readonly string[];
  /** The argument after the path parameters is the body. */
  bodyRecord?: true;
  /** Values a body field takes when the caller gives none. */
  defaults?: Readonly<Record<string, unknown>>;
  query?: QuerySpec;
  /** Cache key of a read; a function gets the built query text and the arguments. */
  cache?: string | ((query: string, ...args: never[]) => string);
  /** The contract's schema of a read's answer. */
  answer?: ZodType;
  /**
   * The resource a read's answer follows when its path sits under another one ("references/" for
   * a message's reference matches): its key starts with it, so the writes of the resource its path
   * names (a message read, starred or moved) leave it alone.
   */
  follows?: string;
  /**
   * Prefixes of what the request changes, beyond its own resource: removed from the request
   * cache and announced to the screens once it has finished; "" is everything.
   */
  invalidates?: readonly string[];
  /** A request other than GET that changes nothing (a preview, a test, a proposal). */
  readOnly?: true;
  /** Irregular rows: builds the request from the arguments. */
  build?: (...args: never[]) => { method?: HttpMethod; path: string; body?: unknown };
}

/** A row that also carries its call signature, for the typed client. */
export type Operation<Fn> = OperationRow & { readonly signature?: Fn };

/** The prefix that empties the whole request cache. */
export const EVERYTHING = "";

/** The Business overview's tiles, which count open money, waiting decisions, records and what waits for review. */
export const BUSINESS_FIGURES = "business/overview/";

/**
 * A row with its call signature; a read's answer schema must describe what the signature
 * promises (its input type is assignable to the signature's answer).
 */
export const op = <Fn extends (...args: never[]) => Promise<unknown>>(
  row: OperationRow & { answer?: ZodType<unknown, Awaited<ReturnType<Fn>>> },
): Operation<Fn> => row;

const placeholder = /\{[A-Za-z]+\}/g;

function buildQuery(spec: QuerySpec | undefined, arg: unknown): string {
  if (!spec) return "";
  if ("fixed" in spec) return `?${spec.fixed}`;
  if ("flag" in spec) return arg === true ? `?${spec.flag}=true` : "";
  if ("param" in spec) {
    const value = (arg ?? spec.fallback) as QueryValue;
    return value === undefined || value === null || value === "" || value === false
      ? ""
      : `?${spec.param}=${segment(value)}`;
  }
  const record = (arg ?? {}) as QueryRecord;
  if (spec.rule === "A") return toQuery(record);
  if (spec.rule === "B") return nonEmptyQuery(record);
  if (spec.rule === "C") return givenQuery(record);
  return "fields" in spec ? namedQuery(record, spec.fields) : "";
}

function withDefaults(record: unknown, defaults: Readonly<Record<string, unknown>> | undefined): unknown {
  if (!defaults) return record;
  const given = (record ?? {}) as Record<string, unknown>;
  const filled: Record<string, unknown> = { ...given };
  for (const [field, value] of Object.entries(defaults)) if (filled[field] === undefined) filled[field] = value;
  return filled;
}

type Built = { method?: HttpMethod; path: string; body?: unknown };

function buildRequest(row: OperationRow, args: readonly unknown[]): Built & { query: string } {
  if (row.build) return { query: "", ...(row.build as (...a: readonly unknown[]) => Built)(...args) };
  let next = 0;
  const path = row.path.replace(placeholder, () => segment(String(args[next++])));
  const rest = args.slice(next);
  let body: unknown;
  if (row.body) body = withDefaults(Object.fromEntries(row.body.map((field, i) => [field, rest[i]])), row.defaults);
  else if (row.bodyRecord) body = withDefaults(rest[0], row.defaults);
  const query = buildQuery(row.query, rest[0]);
  return { path: path + query, body, query };
}

const cacheKey = (row: OperationRow, query: string, args: readonly unknown[]) =>
  typeof row.cache === "string" ? row.cache : (row.cache as (q: string, ...a: readonly unknown[]) => string)(query, ...args);

/** Whether a row reads without changing anything. */
export const isRead = (row: OperationRow) => row.method === "GET" || row.readOnly === true;

/**
 * A request's path after the version, without its query, with a closing slash ("payments/p1/"),
 * behind the resource the row's answer follows, when it names one.
 */
function pathKey(row: OperationRow, path: string, query: string): string {
  return `${row.follows ?? ""}${path.slice(0, path.length - query.length).replace(/^\/v1\//, "")}/`;
}

/**
 * The keys a read's answer is known by: its path after the version with a closing slash
 * ("payments/", "payments/summary/"), so that a change announced for a resource ("payments/")
 * reaches it, and its cache key when it is cached, which the prefixes rows name reach.
 */
export function readKeys(row: OperationRow, args: readonly unknown[]): string[] {
  const { path, query } = buildRequest(row, args);
  const own = pathKey(row, path, query);
  return row.cache === undefined ? [own] : [own, cacheKey(row, query, args)];
}

/** What a write changes: the prefixes its row names, and its own resource ("payments/"). */
export function writeChanges(row: OperationRow, args: readonly unknown[]): string[] {
  if (isRead(row)) return [];
  const resource = /^\/v1\/([^/?]+)/.exec(buildRequest(row, args).path)?.[1];
  return [...(row.invalidates ?? []), ...(resource ? [`${resource}/`] : [])];
}

/**
 * Runs one row: builds the request, reads through the cache or sends; once a write has
 * finished, however it ended, clears what it changed from the cache and announces it.
 */
export function runOperation(row: OperationRow, args: readonly unknown[], api: ApiRequest, cache: RequestCache): Promise<unknown> {
  const { method = row.method, path, body, query } = buildRequest(row, args);
  if (row.cache !== undefined) return cache.read(cacheKey(row, query, args), () => api(method, path), pathKey(row, path, query));
  const sent = api(method, path, body);
  const changes = writeChanges(row, args);
  if (changes.length === 0) return sent;
  return sent.finally(() => {
    changes.forEach((prefix) => cache.invalidate(prefix));
    announceChanges(changes);
  });
}
