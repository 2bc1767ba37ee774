import { createClient } from "@supabase/supabase-js";
import { IDBFactory } from "fake-indexeddb";
import { vi } from "vitest";
import { startHarness, type Harness } from "../../../../standin/src/testing/harness.js";
import { createApiClient } from "../../api/apiClient.js";
import { CACHE_KEY_ENTRY } from "../../api/cacheKey.js";
import { createOfflineCache } from "../../api/offlineCache.js";
import { createRequestCache, type RequestCache } from "../../api/requestCache.js";
import { createRequestCore } from "../../api/requestCore.js";
import type { AuthClient } from "../../backend/index.js";
import { sessionIn } from "../../backend/storedSession.js";
import type { SessionDeps } from "../sessionStore.js";

// A session store's world against a running stand-in: its own auth client, REST client,
// caches, clock and a network that a test can cut.

/** The page's local storage, in memory. */
export function memoryStorage(): Storage {
  const entries = new Map<string, string>();
  return {
    get length() {
      return entries.size;
    },
    key: (index) => [...entries.keys()][index] ?? null,
    getItem: (key) => entries.get(key) ?? null,
    setItem: (key, value) => void entries.set(key, String(value)),
    removeItem: (key) => void entries.delete(key),
    clear: () => entries.clear(),
  };
}

export interface SessionWorld {
  harness: Harness;
  deps: SessionDeps;
  /** The page's request cache. */
  cache: RequestCache;
  /** Where the auth client keeps its session (the credential store of the page). */
  secure: Map<string, string>;
  clock: { now: number };
  network: { down: boolean };
  /** Session fetches sent, by the organisation header they carried. */
  sessionRequests: (string | null)[];
  setLocale: ReturnType<typeof vi.fn>;
  /** A new page over the same storage, server and clock. */
  reopen(): SessionWorld;
}

export { startHarness };

/** A first page on a machine with empty storage, against the given stand-in. */
export function newSessionWorld(harness: Harness): SessionWorld {
  return world(harness, { secure: new Map(), clock: { now: Date.now() }, network: { down: false }, database: new IDBFactory() });
}

interface Machine {
  secure: Map<string, string>;
  clock: { now: number };
  network: { down: boolean };
  database: IDBFactory;
}

function world(harness: Harness, machine: Machine): SessionWorld {
  const { secure, clock, network } = machine;
  const apiBase = `${harness.standin.origin}/functions/v1/api`;
  const sessionRequests: (string | null)[] = [];
  const send: typeof fetch = async (input, init) => {
    if (network.down) throw new TypeError("Failed to fetch");
    const url = String(input instanceof Request ? input.url : input);
    if (url === `${apiBase}/v1/session`) {
      const headers = new Headers(init?.headers);
      sessionRequests.push(headers.get("x-pelu-organization"));
    }
    return harness.fetch(input, init);
  };
  let client: Promise<AuthClient> | undefined;
  const getAuthClient = () =>
    (client ??= (async () => {
      const response = await send(`${apiBase}/v1/config`);
      if (!response.ok) throw new Error("Zarim is not reachable");
      const config = (await response.json()) as { supabaseUrl: string; supabaseAnonKey: string };
      return createClient(config.supabaseUrl, config.supabaseAnonKey, {
        global: { fetch: send },
        realtime: { transport: harness.WebSocket as never },
        auth: {
          storage: {
            getItem: async (key) => secure.get(key) ?? null,
            setItem: async (key, value) => void secure.set(key, value),
            removeItem: async (key) => void secure.delete(key),
          },
          storageKey: "pelu.auth",
          persistSession: true,
          autoRefreshToken: false,
          detectSessionInUrl: false,
        },
      });
    })().catch((failure: unknown) => {
      client = undefined;
      throw failure;
    }));
  const requestCache = createRequestCache(() => clock.now);
  const getAccessToken = async () => (await (await getAuthClient()).auth.getSession()).data.session?.access_token ?? null;
  const core = createRequestCore({ apiBase, getAccessToken, cache: requestCache, fetch: send, warn: () => undefined });
  const setLocale = vi.fn(async () => undefined);
  const deps: SessionDeps = {
    getAuthClient,
    authEmailFor: (name) => `${name.toLowerCase()}@users.zarim.invalid`,
    storedSession: async () => {
      const text = secure.get("pelu.auth");
      return sessionIn(text === undefined ? { state: "absent" } : { state: "text", text });
    },
    firstScreenPainted: async () => undefined,
    api: createApiClient({ core, cache: requestCache, apiBase, fetch: send }),
    setApiOrganization: core.setApiOrganization,
    requestCache,
    offlineCache: createOfflineCache(() => machine.database, {
      keys: {
        read: async () => secure.get(CACHE_KEY_ENTRY) ?? null,
        write: async (text) => void secure.set(CACHE_KEY_ENTRY, text),
        remove: async () => void secure.delete(CACHE_KEY_ENTRY),
      },
    }),
    setLocale,
    forgetStoredSession: async () => void secure.delete("pelu.auth"),
    now: () => clock.now,
  };
  return {
    harness,
    deps,
    cache: requestCache,
    secure,
    clock,
    network,
    sessionRequests,
    setLocale,
    reopen: () => world(harness, machine),
  };
}
