import { refusalText } from "@zarim/frontend/contract";
import type { z, ZodType } from "zod";

import type { AuthService, SignedIn } from "../auth/service.js";
import type { MailboxSyncs } from "../mail/syncRuns.js";
import { workspaceCapabilities } from "../state/capabilities.js";
import { parseJson, Refusal, type Reply, type Request, type Route } from "../http/route.js";
import type { Membership, Organization, UserAccount } from "../state/records.js";
import type { StandinState } from "../state/store.js";

// How API operations are declared: their path under the API base with the query names they read
// (as in "/v1/files{?search,category}"), and which of the contract's headers they demand. A query
// name an operation does not read is refused, as the service may. Refusals are written in the
// error envelope.

export const apiPrefix = "/functions/v1/api";

export interface ApiDeps {
  state: StandinState;
  auth: AuthService;
  origin: string;
  syncs: MailboxSyncs;
}

export interface SignedInCall {
  request: Request;
  body: unknown;
  query: URLSearchParams;
  signedIn: SignedIn;
  user: UserAccount;
}

export interface ScopedCall extends SignedInCall {
  organization: Organization;
  membership: Membership;
  /** The member's effective workspace capabilities, delegations included, as the session lists them. */
  capabilities: readonly string[];
}

/** What a handler gives: a JSON value (200), nothing (204), or a whole reply of its own. */
export type Answer = unknown;

/** An answer that is not JSON, such as an exported file. */
export class RawAnswer {
  constructor(readonly reply: Reply) {}
}

export function envelope(refusal: Refusal): Reply {
  return { status: refusal.status, json: { error: { code: refusal.code, message: refusal.message, ...(refusal.details ? { details: refusal.details } : {}) } } };
}

const channels = new Set(["dev", "beta", "stable"]);
const uuid = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export function isUuid(value: unknown): value is string {
  return typeof value === "string" && uuid.test(value);
}

function toReply(answer: Answer): Reply {
  if (answer instanceof RawAnswer) return answer.reply;
  return answer === undefined ? { status: 204 } : { status: 200, json: answer };
}

function header(request: Request, name: string): string | undefined {
  const value = request.headers[name];
  return Array.isArray(value) ? value[0] : value;
}

/** What an operation may say about itself beyond its path. */
export interface OperationOptions {
  /** The largest body it reads, when larger than the default. */
  bodyLimit?: number;
}

/** A declared path split into the route's pattern and the query names it reads. */
function declared(path: string): { pattern: string; names: ReadonlySet<string> } {
  const [pattern = path, names = ""] = path.split("{?");
  return { pattern: apiPrefix + pattern, names: new Set(names.replace(/\}$/, "").split(",").filter(Boolean)) };
}

/** Refuses a query name the operation does not read. */
function checkQuery(request: Request, names: ReadonlySet<string>): void {
  const unknown = [...new Set(request.url.searchParams.keys())].find((name) => !names.has(name));
  if (unknown !== undefined) throw new Refusal(400, "BAD_REQUEST", `This request takes no query parameter "${unknown}"`);
}

export class ApiRoutes {
  readonly routes: Route[] = [];

  constructor(readonly deps: ApiDeps) {}

  /** An operation that needs no headers at all. */
  open(method: string, path: string, op: string, handle: (request: Request) => Answer | Promise<Answer>): void {
    const { pattern, names } = declared(path);
    this.routes.push({
      method,
      pattern,
      op,
      refuse: envelope,
      handle: async (request) => {
        checkQuery(request, names);
        return toReply(await handle(request));
      },
    });
  }

  /** An operation of the signed-in user, outside any organisation. */
  signedIn(method: string, path: string, op: string, handle: (call: SignedInCall) => Answer | Promise<Answer>, options: OperationOptions = {}): void {
    const { pattern, names } = declared(path);
    this.routes.push({
      method,
      pattern,
      op,
      ...options,
      refuse: envelope,
      handle: async (request) => {
        const signedIn = this.admit(request);
        checkQuery(request, names);
        return toReply(await handle(await this.call(request, signedIn)));
      },
    });
  }

  /** An operation on behalf of an organisation the user is an active member of. */
  scoped(method: string, path: string, op: string, handle: (call: ScopedCall) => Answer | Promise<Answer>, options: OperationOptions = {}): void {
    const { pattern, names } = declared(path);
    this.routes.push({
      method,
      pattern,
      op,
      ...options,
      refuse: envelope,
      handle: async (request) => {
        const signedIn = this.admit(request);
        checkQuery(request, names);
        const organizationId = header(request, "x-pelu-organization");
        if (!organizationId) throw new Refusal(400, "ORGANIZATION_REQUIRED", "Choose a workspace first");
        const membership = isUuid(organizationId) ? this.deps.state.membership(signedIn.user.id, organizationId.toLowerCase()) : undefined;
        const organization = membership ? this.deps.state.organization(membership.organizationId) : undefined;
        if (!membership || !organization) throw new Refusal(403, "NOT_A_MEMBER", "You are not a member of that workspace");
        if (organization.status !== "ACTIVE") throw new Refusal(403, "ORGANIZATION_INACTIVE", "This workspace is not active");
        const capabilities = workspaceCapabilities(this.deps.state.books(organization.id), membership);
        return toReply(await handle({ ...(await this.call(request, signedIn)), organization, membership, capabilities }));
      },
    });
  }

  /** Admits a call by its headers alone, before any of its body is read. */
  private admit(request: Request): SignedIn {
    if (!header(request, "x-pelu-client-version")) throw new Refusal(400, "CLIENT_VERSION_REQUIRED", "The client version header is missing");
    if (!channels.has(header(request, "x-pelu-channel") ?? "")) throw new Refusal(400, "CLIENT_CHANNEL_INVALID", "The release channel header is missing or unknown");
    const authorization = header(request, "authorization") ?? "";
    const signedIn = authorization.startsWith("Bearer ") ? this.deps.auth.verify(authorization.slice(7)) : null;
    if (!signedIn) throw new Refusal(401, "UNAUTHENTICATED", "Sign in again to continue");
    return signedIn;
  }

  private async call(request: Request, signedIn: SignedIn): Promise<SignedInCall> {
    return { request, body: parseJson(await request.body()), query: request.url.searchParams, signedIn, user: signedIn.user };
  }
}

/** Reads a JSON object body, refusing anything else. */
export function objectBody(body: unknown): Record<string, unknown> {
  if (typeof body !== "object" || body === null || Array.isArray(body)) throw new Refusal(400, "BAD_REQUEST", "The request body must be a JSON object");
  return body as Record<string, unknown>;
}

export function notFound(what: string): Refusal {
  return new Refusal(404, "NOT_FOUND", `${what} was not found`);
}

export function invalid(message: string, details?: Record<string, unknown>): Refusal {
  return new Refusal(422, "VALIDATION_FAILED", message, details);
}

/** A refusal of one field's value that the body's schema alone cannot see: "Name: ..." with the field in its details. */
export function invalidField(field: string, label: string, sentence: string): Refusal {
  return invalid(`${label}: ${sentence}`, { issues: [{ path: field, code: "custom", message: sentence }] });
}

/**
 * Reads a request body by the contract's schema of it, with its defaults applied. A body that
 * does not fit is refused with the fields that are wrong named in the message.
 */
export function bodyOf<S extends ZodType>(schema: S, body: unknown): z.output<S> {
  const result = schema.safeParse(body, { reportInput: true });
  if (!result.success) {
    const issues = result.error.issues;
    throw invalid(refusalText(issues), { issues: issues.map((issue) => ({ path: issue.path.join("."), code: issue.code, message: issue.message })) });
  }
  return result.data;
}
