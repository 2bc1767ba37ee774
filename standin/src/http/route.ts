import type { IncomingHttpHeaders } from "node:http";

// One route table serves every service of the origin: the API, auth, realtime's HTTP side,
// storage, updates and the built front-end. Handlers answer a Reply or throw a Refusal.

export interface Request {
  method: string;
  url: URL;
  /** Path parameters by the names in braces of the route's pattern. */
  params: Record<string, string>;
  headers: IncomingHttpHeaders;
  /**
   * Reads the whole body, refusing one larger than the route allows. Handlers read it only once
   * the request line and headers admit the request, so a refused caller never has its body read.
   */
  body(): Promise<Buffer>;
}

/** The largest body a route reads unless it says otherwise. */
export const defaultBodyLimit = 1024 * 1024;

export type Reply =
  | { status: number; json: unknown; headers?: Record<string, string> }
  | { status: number; bytes: Buffer; contentType: string; headers?: Record<string, string> }
  | { status: 204 | 404; headers?: Record<string, string> };

/** A refusal that the route's service writes in its own error format. */
export class Refusal extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly details?: Record<string, unknown>,
  ) {
    super(message);
  }
}

export interface Route {
  method: string;
  /** A path with parameters in braces, such as /v1/messages/{messageId}; a trailing "*" matches any rest. */
  pattern: string;
  /** The operation's name, by which faults are injected. */
  op: string;
  /** The largest body in bytes that the route reads; `defaultBodyLimit` when not given. */
  bodyLimit?: number;
  handle(request: Request): Promise<Reply> | Reply;
  refuse(refusal: Refusal): Reply;
}

export interface CompiledRoute extends Route {
  regex: RegExp;
  names: string[];
}

export function compileRoute(route: Route): CompiledRoute {
  const names: string[] = [];
  const source = route.pattern
    .split("/")
    .map((segment) => {
      if (segment === "*") return ".*";
      const param = /^\{(\w+)\}$/.exec(segment);
      if (!param?.[1]) return segment.replace(/[.+?^${}()|[\]\\]/g, "\\$&");
      names.push(param[1]);
      return "([^/]+)";
    })
    .join("/");
  return { ...route, regex: new RegExp(`^${source}$`), names };
}

/** Orders routes so that a fixed segment wins over a parameter in the same place: fewer parameters first, a trailing "*" last. */
export function bySpecificity(a: CompiledRoute, b: CompiledRoute): number {
  const weight = (route: CompiledRoute) => route.names.length + (route.pattern.endsWith("*") ? 1000 : 0);
  return weight(a) - weight(b);
}

/** The first route whose method and pattern match, with its decoded parameters. */
export function matchRoute(routes: CompiledRoute[], method: string, path: string): { route: CompiledRoute; params: Record<string, string> } | { route: null; methodMismatch: boolean } {
  let methodMismatch = false;
  for (const route of routes) {
    const match = route.regex.exec(path);
    if (!match) continue;
    if (route.method !== method) {
      methodMismatch = true;
      continue;
    }
    const params: Record<string, string> = {};
    route.names.forEach((name, index) => {
      params[name] = decodePath(match[index + 1] ?? "");
    });
    return { route, params };
  }
  return { route: null, methodMismatch };
}

/** Decodes the percent escapes of a path; a malformed escape is the caller's fault. */
export function decodePath(path: string): string {
  try {
    return decodeURIComponent(path);
  } catch {
    throw new Refusal(400, "BAD_REQUEST", "The address is malformed");
  }
}

export function parseJson(body: Buffer): unknown {
  if (body.length === 0) return undefined;
  try {
    return JSON.parse(body.toString("utf8"));
  } catch {
    throw new Refusal(400, "BAD_REQUEST", "The request body is not valid JSON");
  }
}
