// @vitest-environment node
import { createServer, type IncomingHttpHeaders, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, describe, expect, test, vi } from "vitest";
import { ApiError, OfflineError } from "./errors.js";
import { createRequestCache } from "./requestCache.js";
import { createRequestCore } from "./requestCore.js";
import { useReachability } from "../connection/reachability.js";

interface Seen {
  method?: string;
  url?: string;
  headers: IncomingHttpHeaders;
  body: string;
}

// Each path answers with a fixed status and body; the last request is kept.
const answers: Record<string, { status: number; body: string }> = {
  "/v1/ok": { status: 200, body: '{"a":1}' },
  "/v1/empty": { status: 200, body: "" },
  "/v1/none": { status: 204, body: "" },
  "/v1/envelope": { status: 409, body: '{"error":{"code":"CONFLICT","message":"Taken","details":{"n":1}}}' },
  "/v1/code-only": { status: 422, body: '{"error":{"code":"INVALID","message":null}}' },
  "/v1/empty-message": { status: 400, body: '{"error":{"code":"X","message":""}}' },
  "/v1/bare": { status: 500, body: "" },
  "/v1/proxy": { status: 502, body: "<html><body>Bad gateway</body></html>" },
  "/v1/no-error": { status: 403, body: '{"reason":"no"}' },
};

let server: Server;
let base: string;
let seen: Seen = { headers: {}, body: "" };

beforeAll(async () => {
  server = createServer((req, res) => {
    let body = "";
    req.on("data", (chunk: Buffer) => (body += chunk.toString()));
    req.on("end", () => {
      seen = { method: req.method, url: req.url, headers: req.headers, body };
      const answer = answers[(req.url ?? "").split("?")[0] ?? ""] ?? { status: 404, body: "" };
      res.writeHead(answer.status, { "content-type": "application/json" }).end(answer.body);
    });
  });
  await new Promise<void>((r) => server.listen(0, "127.0.0.1", r));
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(() => new Promise<void>((r) => server.close(() => r())));

const core = (token: string | null = "tok", apiBase = base) => {
  const cache = createRequestCache();
  const warn = vi.fn();
  return { cache, warn, ...createRequestCore({ apiBase, getAccessToken: async () => token, cache, warn }) };
};

const ownHeaders = (headers: IncomingHttpHeaders) =>
  Object.fromEntries(
    Object.entries(headers).filter(([name]) => name.startsWith("x-pelu-") || name === "authorization" || name === "content-type"),
  );

describe("apiRequest headers and bodies", () => {
  test("a call with a body, a session and an organisation", async () => {
    const c = core();
    c.setApiOrganization("org-1");
    await c.apiRequest("POST", "/v1/ok", { x: 1 });
    expect(seen.method).toBe("POST");
    expect(ownHeaders(seen.headers)).toEqual({
      "x-pelu-client-version": "0.2.1",
      "x-pelu-channel": "dev",
      authorization: "Bearer tok",
      "x-pelu-organization": "org-1",
      "content-type": "application/json",
    });
    expect(seen.body).toBe('{"x":1}');
  });

  test("without a body, a session or an organisation only the two build headers go", async () => {
    await core(null).apiRequest("GET", "/v1/ok");
    expect(ownHeaders(seen.headers)).toEqual({ "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev" });
    expect(seen.body).toBe("");
  });

  test("a null body is sent as the text null", async () => {
    await core().apiRequest("PUT", "/v1/ok", null);
    expect(seen.headers["content-type"]).toBe("application/json");
    expect(seen.body).toBe("null");
  });
});

describe("apiRequest answers", () => {
  test.each([
    { path: "/v1/ok", result: { a: 1 } },
    { path: "/v1/empty", result: null },
    { path: "/v1/none", result: undefined },
  ])("$path", async ({ path, result }) => {
    await expect(core().apiRequest("GET", path)).resolves.toEqual(result);
  });

  test.each([
    { path: "/v1/envelope", status: 409, code: "CONFLICT", message: "Taken", details: { n: 1 }, bare: false },
    { path: "/v1/code-only", status: 422, code: "INVALID", message: "Something went wrong", details: undefined, bare: true },
    // Without words of its own a refusal is bare, for the screen's sentence to stand in; a 403 says a right is missing.
    { path: "/v1/empty-message", status: 400, code: "X", message: "Something went wrong", details: undefined, bare: true },
    { path: "/v1/bare", status: 500, code: "INTERNAL", message: "Something went wrong", details: undefined, bare: true },
    { path: "/v1/proxy", status: 502, code: "INTERNAL", message: "Something went wrong", details: undefined, bare: true },
    { path: "/v1/no-error", status: 403, code: "INTERNAL", message: "You do not have the rights for that", details: undefined, bare: false },
  ])("refusal $path", async ({ path, ...expected }) => {
    const failure = await core().apiRequest("GET", path).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ApiError);
    const { status, code, message, details, name, bare } = failure as ApiError;
    expect({ status, code, message, details, name, bare }).toEqual({ ...expected, name: "ApiError" });
  });

  test("a refused connection is an OfflineError with one warning that leaves the query out", async () => {
    const closed = createServer();
    await new Promise<void>((r) => closed.listen(0, "127.0.0.1", r));
    const port = (closed.address() as AddressInfo).port;
    await new Promise<void>((r) => closed.close(() => r()));
    const c = core("tok", `http://127.0.0.1:${port}`);
    const failure = await c.apiRequest("GET", "/v1/messages/search?q=secret").catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(OfflineError);
    expect((failure as OfflineError).message).toBe("Zarim cannot reach the server");
    expect((failure as OfflineError).detail).toBe("fetch failed");
    expect(c.warn).toHaveBeenCalledTimes(1);
    expect(c.warn.mock.calls[0]?.slice(0, 3)).toEqual(["pelu request failed", "GET", "/v1/messages/search"]);
  });
});

test("the server counts as out of reach from a request that got no answer until the next one that got any", async () => {
  const closed = createServer();
  await new Promise<void>((r) => closed.listen(0, "127.0.0.1", r));
  const port = (closed.address() as AddressInfo).port;
  await new Promise<void>((r) => closed.close(() => r()));
  const states: boolean[] = [];
  for (const [apiBase, path] of [[`http://127.0.0.1:${port}`, "/v1/ok"], [base, "/v1/envelope"], [`http://127.0.0.1:${port}`, "/v1/ok"], [base, "/v1/ok"]] as const) {
    await core("tok", apiBase).apiRequest("GET", path).catch(() => undefined);
    states.push(useReachability.getState().unreachable);
  }
  expect(states).toEqual([true, false, true, false]);
});

describe("time limits", () => {
  // A server that takes the request and then says nothing, before or after the answer's head.
  const stalled = (part: "head" | "body") =>
    vi.fn(async (_input: RequestInfo | URL, init?: RequestInit) => {
      if (part === "body") return new Response(new ReadableStream({ start() {} }), { status: 200 });
      return new Promise<Response>((_resolve, reject) => init?.signal?.addEventListener("abort", () => reject(init.signal?.reason)));
    });

  test.each([
    { name: "a server that never answers", part: "head" as const, body: undefined, limit: 60_000 },
    { name: "an answer whose body never ends", part: "body" as const, body: undefined, limit: 60_000 },
    { name: "a large body, given longer", part: "head" as const, body: { text: "x".repeat(327_680) }, limit: 71_000 },
  ])("$name fails as offline once its time is up, with one warning", async ({ part, body, limit }) => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      const send = stalled(part);
      const warn = vi.fn();
      const c = createRequestCore({ apiBase: base, getAccessToken: async () => null, cache: createRequestCache(), fetch: send, warn });
      let failure: unknown;
      const call = c.apiRequest("POST", "/v1/messages/send", body).catch((e: unknown) => (failure = e));
      await vi.advanceTimersByTimeAsync(limit - 1);
      expect(failure).toBeUndefined();
      await vi.advanceTimersByTimeAsync(1);
      await call;
      expect(failure).toBeInstanceOf(OfflineError);
      expect([send.mock.calls.length, send.mock.calls[0]?.[1]?.signal?.aborted, warn.mock.calls.length]).toEqual([1, true, 1]);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("request organisation", () => {
  test("only a real change empties the cache and counts as a new generation", async () => {
    const c = core();
    const loader = vi.fn(async () => 1);
    c.setApiOrganization("a");
    await c.cache.read("members", loader);
    c.setApiOrganization("a");
    await c.cache.read("members", loader);
    expect(loader).toHaveBeenCalledTimes(1);
    expect(c.apiGeneration()).toBe(1);
    c.setApiOrganization(null);
    await c.cache.read("members", loader);
    expect(loader).toHaveBeenCalledTimes(2);
    expect(c.apiOrganization()).toBeNull();
    expect(c.apiGeneration()).toBe(2);
  });
});

test("OfflineError detail without a reason", () => {
  expect(new OfflineError().detail).toBe("no response");
  expect(new OfflineError("cut").detail).toBe("cut");
});
