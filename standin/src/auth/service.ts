import { randomBytes, randomUUID } from "node:crypto";

import { parseJson, Refusal, type Reply, type Request, type Route } from "../http/route.js";
import { verifyPassword } from "../state/passwords.js";
import type { UserAccount } from "../state/records.js";
import { signJwt, verifyJwt, type Claims } from "./jwt.js";

// The authentication service in the protocol of the backend platform's JavaScript client:
// password and refresh-token grants, sign-out, the user and health. Access tokens are HS256
// JWTs with an expiry; refresh tokens rotate, and a rotated one is honoured for a short
// while so that two windows refreshing together both keep their session.

export interface AuthOptions {
  secret: Buffer;
  issuer: string;
  /** Lifetime of an access token. */
  tokenSeconds: number;
  clock: () => number;
  users: () => UserAccount[];
}

interface AuthSession {
  id: string;
  userId: string;
  refreshToken: string;
  signedInAt: number;
}

interface RefreshTokenEntry {
  sessionId: string;
  rotatedAt: number | null;
}

export interface SignedIn {
  user: UserAccount;
  sessionId: string;
  claims: Claims;
}

const reuseWindowMs = 10_000;
/** Sign-in and refresh bodies are a few short fields. */
const authBodyLimit = 64 * 1024;

function authRefusal(refusal: Refusal): Reply {
  return { status: refusal.status, json: { code: refusal.code, error_code: refusal.code, msg: refusal.message }, headers: { "x-supabase-api-version": "2024-01-01" } };
}

export class AuthService {
  readonly anonKey: string;
  private readonly sessions = new Map<string, AuthSession>();
  private readonly refreshTokens = new Map<string, RefreshTokenEntry>();
  /** How many refresh grants were answered; tests read it. */
  refreshCount = 0;

  constructor(private readonly options: AuthOptions) {
    this.anonKey = signJwt(options.secret, { iss: options.issuer, role: "anon", iat: Math.floor(options.clock() / 1000) });
  }

  /** The signed-in user behind an access token, when the token is valid and its session still open. */
  verify(token: string): SignedIn | null {
    const claims = verifyJwt(this.options.secret, token, Math.floor(this.options.clock() / 1000));
    if (!claims || claims.role !== "authenticated" || typeof claims.session_id !== "string") return null;
    const session = this.sessions.get(claims.session_id);
    const user = this.options.users().find((u) => u.id === claims.sub);
    if (!session || !user || session.userId !== user.id) return null;
    return { user, sessionId: session.id, claims };
  }

  routes(): Route[] {
    const route = (method: string, pattern: string, op: string, handle: (request: Request) => Reply | Promise<Reply>): Route => ({
      method,
      pattern: `/auth/v1${pattern}`,
      op,
      bodyLimit: authBodyLimit,
      refuse: authRefusal,
      handle: (request) => {
        this.checkApiKey(request);
        return handle(request);
      },
    });
    return [
      route("POST", "/token", "authToken", async (request) => this.token(request, parseJson(await request.body()))),
      route("POST", "/logout", "authLogout", (request) => this.logout(request)),
      route("GET", "/user", "authUser", (request) => ({ status: 200, json: this.userRecord(this.bearer(request).user) })),
      route("GET", "/health", "authHealth", () => ({ status: 200, json: { version: "standin", name: "GoTrue", description: "The stand-in's authentication service" } })),
    ];
  }

  private checkApiKey(request: Request): void {
    const key = request.headers["apikey"] ?? request.url.searchParams.get("apikey");
    if (key !== this.anonKey) throw new Refusal(401, "no_api_key", "Invalid API key");
  }

  private bearer(request: Request): SignedIn {
    const header = request.headers.authorization ?? "";
    const signedIn = header.startsWith("Bearer ") ? this.verify(header.slice(7)) : null;
    if (!signedIn) throw new Refusal(403, "session_not_found", "Session from session_id claim in JWT does not exist");
    return signedIn;
  }

  private token(request: Request, body: unknown): Reply {
    const grant = request.url.searchParams.get("grant_type");
    const field = (name: string) => (typeof body === "object" && body !== null ? (body as Record<string, unknown>)[name] : undefined);
    if (grant === "password") {
      const email = field("email");
      const password = field("password");
      if (typeof email !== "string" || typeof password !== "string") throw new Refusal(400, "validation_failed", "missing email or phone");
      const user = this.options.users().find((u) => u.email === email.trim().toLowerCase());
      if (!user || !verifyPassword(password, user.passwordHash)) throw new Refusal(400, "invalid_credentials", "Invalid login credentials");
      const session: AuthSession = { id: randomUUID(), userId: user.id, refreshToken: "", signedInAt: this.options.clock() };
      this.sessions.set(session.id, session);
      this.rotate(session);
      return this.sessionReply(session, user);
    }
    if (grant === "refresh_token") {
      const token = field("refresh_token");
      const entry = typeof token === "string" ? this.refreshTokens.get(token) : undefined;
      const session = entry ? this.sessions.get(entry.sessionId) : undefined;
      const user = session ? this.options.users().find((u) => u.id === session.userId) : undefined;
      if (!entry || !session || !user) throw new Refusal(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
      if (entry.rotatedAt !== null) {
        if (this.options.clock() - entry.rotatedAt > reuseWindowMs) {
          this.endSession(session.id);
          throw new Refusal(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
        }
      } else {
        this.rotate(session);
      }
      this.refreshCount += 1;
      return this.sessionReply(session, user);
    }
    throw new Refusal(400, "unsupported_grant_type", "unsupported_grant_type");
  }

  private logout(request: Request): Reply {
    const signedIn = this.bearer(request);
    const scope = request.url.searchParams.get("scope") ?? "global";
    for (const session of [...this.sessions.values()]) {
      if (session.userId !== signedIn.user.id) continue;
      const isThis = session.id === signedIn.sessionId;
      if (scope === "global" || (scope === "local" && isThis) || (scope === "others" && !isThis)) this.endSession(session.id);
    }
    return { status: 204 };
  }

  private endSession(sessionId: string): void {
    this.sessions.delete(sessionId);
    for (const [token, entry] of this.refreshTokens) if (entry.sessionId === sessionId) this.refreshTokens.delete(token);
  }

  private rotate(session: AuthSession): void {
    const previous = this.refreshTokens.get(session.refreshToken);
    if (previous) previous.rotatedAt = this.options.clock();
    session.refreshToken = randomBytes(16).toString("base64url");
    this.refreshTokens.set(session.refreshToken, { sessionId: session.id, rotatedAt: null });
  }

  private sessionReply(session: AuthSession, user: UserAccount): Reply {
    const now = Math.floor(this.options.clock() / 1000);
    const expiresAt = now + this.options.tokenSeconds;
    const record = this.userRecord(user);
    const accessToken = signJwt(this.options.secret, {
      iss: this.options.issuer,
      aud: "authenticated",
      sub: user.id,
      email: user.email,
      role: "authenticated",
      aal: "aal1",
      amr: [{ method: "password", timestamp: Math.floor(session.signedInAt / 1000) }],
      session_id: session.id,
      is_anonymous: false,
      app_metadata: record.app_metadata,
      user_metadata: record.user_metadata,
      iat: now,
      exp: expiresAt,
    });
    return {
      status: 200,
      json: { access_token: accessToken, token_type: "bearer", expires_in: this.options.tokenSeconds, expires_at: expiresAt, refresh_token: session.refreshToken, user: record },
    };
  }

  private userRecord(user: UserAccount) {
    return {
      id: user.id,
      aud: "authenticated",
      role: "authenticated",
      email: user.email,
      email_confirmed_at: user.createdAt,
      phone: "",
      confirmed_at: user.createdAt,
      app_metadata: { provider: "email", providers: ["email"] },
      user_metadata: {},
      identities: [],
      created_at: user.createdAt,
      updated_at: user.createdAt,
      is_anonymous: false,
    };
  }
}
