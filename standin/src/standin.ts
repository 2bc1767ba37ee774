import { randomBytes } from "node:crypto";
import { createServer, type Server } from "node:https";
import type { IncomingMessage, ServerResponse } from "node:http";
import type { Server as HttpServer } from "node:http";

import { assistantSettingsRoutes } from "./api/assistantSettings.js";
import { businessRoutes } from "./api/business.js";
import { calendarRoutes } from "./api/calendar.js";
import { collaborationRoutes } from "./api/collaboration.js";
import { connectionRoutes, oauthConsentRoutes } from "./api/connections.js";
import { ApiRoutes } from "./api/define.js";
import { directoryRoutes } from "./api/directory.js";
import { documentRoutes } from "./api/documents.js";
import { fileRoutes } from "./api/files.js";
import { mailRoutes } from "./api/mail.js";
import { mailSettingsRoutes } from "./api/mailSettings.js";
import { mailboxRoutes } from "./api/mailboxes.js";
import { financeRoutes } from "./api/finance.js";
import { paymentRoutes } from "./api/payments.js";
import { recordRoutes } from "./api/records.js";
import { referenceWorkRoutes } from "./api/referenceWork.js";
import { structureRoutes } from "./api/structure.js";
import { teamRoutes } from "./api/team.js";
import { workRoutes } from "./api/work.js";
import { workspaceRoutes } from "./api/workspace.js";
import { AuthService } from "./auth/service.js";
import { Controls, type Traffic } from "./control/controls.js";
import { startControlServer } from "./control/server.js";
import { FaultTable } from "./faults/faults.js";
import { bodyReader, declaredLength } from "./http/body.js";
import { bySpecificity, compileRoute, defaultBodyLimit, matchRoute, Refusal, type CompiledRoute, type Reply, type Route } from "./http/route.js";
import { defaultCertDir, ensureKeyMaterial } from "./keys/material.js";
import { deliverDue } from "./mail/outbox.js";
import { MailboxSyncs } from "./mail/syncRuns.js";
import { RealtimeService } from "./realtime/service.js";
import { demoSignIn } from "./state/seed.js";
import { StandinState } from "./state/store.js";
import { SignedUrls, storageRoutes } from "./storage/signedUrls.js";
import { Releases, updateRoutes } from "./updates/releases.js";
import { distRoutes } from "./web/dist.js";
import { projectVersion } from "../../scripts/projectVersion.js";

export const clientVersion = projectVersion();

export interface StandinOptions {
  /** 0 (the default) picks a free port. */
  port?: number;
  certDir?: string;
  /** Serve the built front-end from this folder on the same origin. */
  dist?: string;
  /** Start the control server for tests. */
  control?: boolean;
  password?: string;
  signInEmailDomain?: string;
  /** The domain under which every client portal gets its own host name. */
  clientPortalDomain?: string;
  /** Lifetime of access tokens in seconds. */
  tokenSeconds?: number;
  /** Seed the large demo's workload (20,000 messages, 2,000 references, 5,000 to-dos). */
  large?: boolean;
  clock?: () => number;
}

export interface Standin {
  origin: string;
  /** The control server's origin, when started for tests. */
  controlOrigin: string | null;
  /** The certificate authority that clients trust for the origin. */
  caPath: string;
  caCert: string;
  signIn: { username: string; password: string };
  state: StandinState;
  auth: AuthService;
  realtime: RealtimeService;
  controls: Controls;
  close(): Promise<void>;
}

const corsHeaders = {
  "access-control-allow-origin": "*",
  "access-control-allow-methods": "GET, POST, PUT, PATCH, DELETE, OPTIONS",
  "access-control-allow-headers": "authorization, content-type, apikey, x-client-info, x-supabase-api-version, x-pelu-organization, x-pelu-client-version, x-pelu-channel",
  "access-control-expose-headers": "x-supabase-api-version",
  "access-control-max-age": "600",
};

export async function startStandin(options: StandinOptions = {}): Promise<Standin> {
  const clock = options.clock ?? Date.now;
  const keys = ensureKeyMaterial(options.certDir ?? defaultCertDir);
  const password = options.password ?? "harbour-demo-2024";
  const state = new StandinState({ password, signInEmailDomain: options.signInEmailDomain ?? "users.zarim.invalid", clock, large: options.large ?? false, clientPortalDomain: options.clientPortalDomain ?? "portal.zarim.invalid" }, clientVersion);
  const faults = new FaultTable();
  const routes: CompiledRoute[] = [];
  const server = createServer({ key: keys.key, cert: keys.cert });
  // Clients close their own idle connections. A server that closes them too races a client that is
  // just reusing one, and on a busy machine the client then sees a reset instead of an answer.
  server.keepAliveTimeout = 0;
  await new Promise<void>((resolve) => server.listen(options.port ?? 0, "127.0.0.1", resolve));
  const address = server.address();
  const origin = `https://127.0.0.1:${typeof address === "object" && address ? address.port : 0}`;

  const auth = new AuthService({ secret: randomBytes(32), issuer: `${origin}/auth/v1`, tokenSeconds: options.tokenSeconds ?? 3600, clock, users: () => state.world.users });
  const realtime = new RealtimeService({
    apiKey: auth.anonKey,
    verify: (token) => auth.verify(token),
    isMember: (userId, organizationId) => state.membership(userId, organizationId) !== undefined,
    clock,
  });
  const urls = new SignedUrls(randomBytes(32), origin, clock);
  const releases = new Releases(keys.updateKey, clock, clientVersion);
  const syncs = new MailboxSyncs(state, realtime);
  const api = new ApiRoutes({ state, auth, origin, syncs });
  workspaceRoutes(api);
  mailRoutes(api, urls);
  mailboxRoutes(api);
  workRoutes(api);
  fileRoutes(api, urls);
  teamRoutes(api);
  connectionRoutes(api);
  documentRoutes(api, urls);
  referenceWorkRoutes(api);
  collaborationRoutes(api);
  calendarRoutes(api);
  paymentRoutes(api);
  financeRoutes(api);
  directoryRoutes(api);
  mailSettingsRoutes(api);
  assistantSettingsRoutes(api);
  recordRoutes(api);
  businessRoutes(api);
  structureRoutes(api);
  const all: Route[] = [...auth.routes(), ...updateRoutes(releases, origin), ...api.routes, ...oauthConsentRoutes(state), ...storageRoutes(state, urls), ...(options.dist ? distRoutes(options.dist) : [])];
  routes.push(...all.map(compileRoute).sort(bySpecificity));

  // What runs on the service's own clock (the outbox sending what is due, syncs under way) catches up before each request is answered.
  const settle = () => {
    deliverDue(state);
    syncs.advance();
  };
  const traffic: Traffic = { preflights: 0, served: new Map() };
  server.on("request", (request, response) => void dispatch(routes, faults, traffic, settle, request, response));
  server.on("upgrade", (request, socket, head) => {
    if (!realtime.upgrade(request, socket, head)) socket.destroy();
  });

  const controls = new Controls(state, faults, realtime, releases, traffic);
  const control = options.control ? await startControlServer(controls) : null;
  return {
    origin,
    controlOrigin: control?.origin ?? null,
    caPath: keys.caPath,
    caCert: keys.caCert,
    signIn: demoSignIn({ password }),
    state,
    auth,
    realtime,
    controls,
    close: async () => {
      syncs.close();
      realtime.close();
      server.closeAllConnections();
      await Promise.all([closeServer(server), control ? closeServer(control.server) : Promise.resolve()]);
    },
  };
}

function closeServer(server: Server | HttpServer): Promise<void> {
  return new Promise((resolve) => server.close(() => resolve()));
}

async function dispatch(routes: CompiledRoute[], faults: FaultTable, traffic: Traffic, settle: () => void, request: IncomingMessage, response: ServerResponse): Promise<void> {
  const method = request.method ?? "GET";
  if (method === "OPTIONS") {
    traffic.preflights++;
    return write(response, { status: 204 });
  }
  let url: URL;
  let found: ReturnType<typeof matchRoute>;
  try {
    url = new URL(request.url ?? "/", "https://127.0.0.1");
    found = matchRoute(routes, method, url.pathname);
  } catch {
    return write(response, { status: 400, json: { error: { code: "BAD_REQUEST", message: "The address is malformed" } } });
  }
  if (!found.route) {
    const status = found.methodMismatch ? 405 : 404;
    return write(response, { status, json: { error: { code: status === 405 ? "METHOD_NOT_ALLOWED" : "NOT_FOUND", message: "There is no such operation" } } });
  }
  const { route, params } = found;
  const apiPath = url.pathname.replace(/^\/functions\/v1\/api/, "");
  traffic.served.set(route.op, (traffic.served.get(route.op) ?? 0) + 1);
  const fault = faults.take(route.op, `${method} ${apiPath}`);
  if (fault?.kind === "drop") {
    request.socket.destroy();
    return;
  }
  if (fault?.kind === "html502") return write(response, { status: 502, bytes: Buffer.from("<html><body><h1>502 Bad Gateway</h1></body></html>"), contentType: "text/html" });
  if (fault?.kind === "status") {
    const envelope = fault.envelope === undefined ? { code: "INJECTED_FAULT", message: "A fault was injected for this operation" } : fault.envelope;
    return write(response, envelope === null ? { status: fault.status, bytes: Buffer.alloc(0), contentType: "application/json" } : { status: fault.status, json: { error: envelope } });
  }
  if (fault?.kind === "delay") await new Promise((resolve) => setTimeout(resolve, fault.ms));
  const limit = route.bodyLimit ?? defaultBodyLimit;
  let reply: Reply;
  try {
    settle();
    reply = await route.handle({ method, url, params, headers: request.headers, body: bodyReader(request, limit) });
  } catch (error) {
    reply = route.refuse(error instanceof Refusal ? error : new Refusal(500, "INTERNAL", "The stand-in failed to answer"));
    if (!(error instanceof Refusal)) console.error(error);
  }
  // A body left unread is drained when it is within the limit; a larger one (or one of unknown
  // length cut off at the limit) is not read on: the connection ends with the answer.
  const declared = declaredLength(request);
  if (request.complete || (declared !== null && declared <= limit && !bodyRefused(reply))) {
    request.resume();
    write(response, reply);
  } else {
    write(response, { ...reply, headers: { ...reply.headers, connection: "close" } });
  }
}

const bodyRefused = (reply: Reply) => reply.status === 413;

function write(response: ServerResponse, reply: Reply): void {
  if (response.destroyed) return;
  const headers: Record<string, string> = { ...corsHeaders, "cache-control": "no-store", ...reply.headers };
  if ("json" in reply) {
    const text = JSON.stringify(reply.json);
    response.writeHead(reply.status, { ...headers, "content-type": "application/json; charset=utf-8", "content-length": String(Buffer.byteLength(text)) });
    response.end(text);
  } else if ("bytes" in reply) {
    response.writeHead(reply.status, { ...headers, "content-type": reply.contentType, "content-length": String(reply.bytes.length) });
    response.end(reply.bytes);
  } else {
    response.writeHead(reply.status, headers);
    response.end();
  }
}
