import { Agent, fetch as undiciFetch } from "undici";
import WebSocket from "ws";

import { startStandin, type Standin, type StandinOptions } from "../standin.js";

// A stand-in started for one test file, and clients that trust its certificate authority.

export interface Harness {
  standin: Standin;
  /** fetch that trusts the stand-in's certificate. */
  fetch: typeof globalThis.fetch;
  /** A websocket class that trusts the stand-in's certificate. */
  WebSocket: new (address: string | URL, protocols?: string | string[]) => WebSocket;
  /** Signs a demo login in through the auth service and gives its access token. */
  signIn(username: string): Promise<string>;
  /** Calls the REST API with the client's headers. */
  api(path: string, init?: ApiInit): Promise<{ status: number; body: unknown }>;
}

export interface ApiInit {
  method?: string;
  token?: string | null;
  organization?: string | null;
  body?: unknown;
  /** Headers that replace (or, with null, remove) the client's usual ones. */
  headers?: Record<string, string | null>;
}

export async function startHarness(options: StandinOptions = {}): Promise<Harness> {
  const standin = await startStandin({ control: true, ...options });
  const dispatcher = new Agent({ connect: { ca: standin.caCert } });
  const trustedFetch = ((input: string | URL, init?: RequestInit) => undiciFetch(input, { ...(init as object), dispatcher })) as unknown as typeof globalThis.fetch;
  const ca = standin.caCert;
  class TrustingWebSocket extends WebSocket {
    constructor(address: string | URL, protocols?: string | string[]) {
      super(address, protocols, { ca });
    }
  }
  const harness: Harness = {
    standin,
    fetch: trustedFetch,
    WebSocket: TrustingWebSocket,
    async signIn(username) {
      const response = await trustedFetch(`${standin.origin}/auth/v1/token?grant_type=password`, {
        method: "POST",
        headers: { apikey: standin.auth.anonKey, "content-type": "application/json" },
        body: JSON.stringify({ email: `${username}@users.zarim.invalid`, password: standin.signIn.password }),
      });
      const body = (await response.json()) as { access_token?: string };
      if (!body.access_token) throw new Error(`sign-in of ${username} failed: ${JSON.stringify(body)}`);
      return body.access_token;
    },
    async api(path, init = {}) {
      const headers: Record<string, string | null> = {
        "x-pelu-client-version": "0.2.1",
        "x-pelu-channel": "dev",
        authorization: init.token ? `Bearer ${init.token}` : null,
        "x-pelu-organization": init.organization ?? null,
        "content-type": init.body === undefined ? null : "application/json",
        ...init.headers,
      };
      const response = await trustedFetch(`${standin.origin}/functions/v1/api${path}`, {
        method: init.method ?? "GET",
        headers: Object.fromEntries(Object.entries(headers).filter((entry): entry is [string, string] => entry[1] !== null)),
        ...(init.body === undefined ? {} : { body: JSON.stringify(init.body) }),
      });
      const text = await response.text();
      return { status: response.status, body: text ? (JSON.parse(text) as unknown) : null };
    },
  };
  return harness;
}
