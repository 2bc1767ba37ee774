import { ApiError, OfflineError, apiErrorFrom } from "./errors.js";
import { requestCache, type RequestCache } from "./requestCache.js";
import { TimeLimitError, restTimeLimit, withinTimeLimit } from "./timeLimit.js";
import { clientChannel, clientVersion } from "../clientVersion.js";
import { requestAnswered, requestUnanswered } from "../connection/reachability.js";

export { clientChannel, clientVersion };

export type HttpMethod = "GET" | "POST" | "PUT" | "PATCH" | "DELETE";

/** Sends one REST call; resolves with the JSON answer, null for an empty body, undefined for 204. */
export type ApiRequest = (method: HttpMethod, path: string, body?: unknown) => Promise<unknown>;

export interface RequestCoreDeps {
  apiBase: string;
  getAccessToken: () => Promise<string | null>;
  cache: RequestCache;
  fetch?: typeof fetch;
  warn?: (...args: unknown[]) => void;
}

export interface RequestCore {
  apiRequest: ApiRequest;
  /** Sets the organisation requests are made for; a real change first empties the cache. */
  setApiOrganization(org: string | null): void;
  apiOrganization(): string | null;
  /** Counts the real organisation changes; an answer asked for under an older count is stale. */
  apiGeneration(): number;
  /** The headers every call carries, for transfers outside the JSON path. */
  baseHeaders(): Promise<Record<string, string>>;
}

const pathOnly = (path: string) => path.split("?", 1)[0] ?? path;

export function createRequestCore(deps: RequestCoreDeps): RequestCore {
  let organization: string | null = null;
  let generation = 0;
  const send = deps.fetch ?? ((input, init) => globalThis.fetch(input, init));
  const warn = deps.warn ?? console.warn;

  async function baseHeaders(): Promise<Record<string, string>> {
    const headers: Record<string, string> = {
      "x-pelu-client-version": clientVersion,
      "x-pelu-channel": clientChannel,
    };
    const token = await deps.getAccessToken();
    if (token) headers.authorization = `Bearer ${token}`;
    if (organization) headers["x-pelu-organization"] = organization;
    return headers;
  }

  // A call with no whole answer within its time limit counts as one that got no answer.
  async function apiRequest(method: HttpMethod, path: string, body?: unknown): Promise<unknown> {
    const headers = await baseHeaders();
    const init: RequestInit = { method, headers };
    if (body !== undefined) {
      headers["content-type"] = "application/json";
      init.body = JSON.stringify(body);
    }
    const limit = restTimeLimit(typeof init.body === "string" ? init.body.length : 0);
    return withinTimeLimit(limit, (signal) => exchange(method, path, { ...init, signal })).then(
      (answer) => {
        requestAnswered();
        return answer;
      },
      (failure: unknown) => {
        if (failure instanceof TimeLimitError) {
          requestUnanswered();
          warn("pelu request failed", method, pathOnly(path), failure);
          throw new OfflineError(failure);
        }
        // A refusal is an answer; only a request that got none says the server is out of reach.
        if (failure instanceof OfflineError) requestUnanswered();
        else requestAnswered();
        throw failure;
      },
    );
  }

  async function exchange(method: HttpMethod, path: string, init: RequestInit): Promise<unknown> {
    let response: Response;
    try {
      response = await send(deps.apiBase + path, init);
    } catch (failure) {
      // A call cut off by its time limit has been reported as such already.
      if (init.signal?.aborted) throw failure;
      // The query can hold search text and sign-in state: only the path is logged.
      warn("pelu request failed", method, pathOnly(path), failure);
      throw new OfflineError(failure);
    }
    if (response.status === 204) return undefined;
    const text = await response.text();
    if (!response.ok) {
      let parsed: unknown = null;
      try {
        parsed = text === "" ? null : JSON.parse(text);
      } catch {
        // A proxy's HTML page: the refusal keeps its status with the default code and message.
      }
      throw apiErrorFrom(response.status, parsed);
    }
    return text === "" ? null : JSON.parse(text);
  }

  return {
    apiRequest,
    baseHeaders,
    apiOrganization: () => organization,
    apiGeneration: () => generation,
    setApiOrganization(org) {
      if (org === organization) return;
      deps.cache.invalidate();
      organization = org;
      generation += 1;
    },
  };
}

export { ApiError, OfflineError, requestCache };
