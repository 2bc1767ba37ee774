import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../desktop/testing/fakeHostBridge.js";
import type * as AuthPlatform from "./authPlatform.js";
import type * as BackendModule from "./index.js";

const createAuthClient = vi.hoisted(() => vi.fn());
vi.mock("./authPlatform.js", () => ({ createAuthClient }));

type Backend = typeof BackendModule;

const backendUrl = "https://127.0.0.1:8443";
const goodConfig = { supabaseUrl: `${backendUrl}/auth`, supabaseAnonKey: "anon" };
const answer = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status });

let fetchMock: ReturnType<typeof vi.fn>;
let backend: Backend;

beforeEach(async () => {
  vi.resetModules();
  createAuthClient.mockReset().mockImplementation((url: string) => ({
    url,
    auth: { getSession: async () => ({ data: { session: null } }) },
  }));
  fetchMock = vi.fn(async () => answer(goodConfig));
  vi.stubGlobal("fetch", fetchMock);
  backend = await import("./index.js");
});

afterEach(() => vi.unstubAllGlobals());

describe("fetchClientConfig", () => {
  test("asks once, without any headers, and keeps the answer", async () => {
    await expect(backend.fetchClientConfig()).resolves.toMatchObject(goodConfig);
    await backend.fetchClientConfig();
    expect(fetchMock.mock.calls).toEqual([[`${backendUrl}/functions/v1/api/v1/config`, { signal: expect.any(AbortSignal) }]]);
  });

  test("a refusal is 'Zarim is not reachable' and is not kept", async () => {
    fetchMock.mockResolvedValueOnce(answer({}, 503));
    await expect(backend.fetchClientConfig()).rejects.toThrow(/^Zarim is not reachable$/);
    await expect(backend.fetchClientConfig()).resolves.toMatchObject(goodConfig);
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  test("a failed transfer passes on unchanged", async () => {
    const offline = new TypeError("Failed to fetch");
    fetchMock.mockRejectedValueOnce(offline);
    await expect(backend.fetchClientConfig()).rejects.toBe(offline);
  });

  test("a malformed configuration is refused", async () => {
    fetchMock.mockResolvedValueOnce(answer({ supabaseUrl: 42 }));
    await expect(backend.fetchClientConfig()).rejects.toThrow(/^Zarim is not reachable: its configuration is malformed$/);
  });

  test.each([
    ["another host", "https://auth.example.com"],
    ["a lookalike host", "https://127.0.0.1.example.com:8443"],
    ["another port", "https://127.0.0.1:9443"],
    ["plain http", "http://127.0.0.1:8443"],
    ["no address", "auth"],
  ])("an auth address on %s is refused", async (_name, supabaseUrl) => {
    fetchMock.mockImplementation(async () => answer({ ...goodConfig, supabaseUrl }));
    await expect(backend.fetchClientConfig()).rejects.toThrow(/^Zarim is not reachable/);
    await expect(backend.getAuthClient()).rejects.toThrow(/^Zarim is not reachable/);
    expect(createAuthClient).not.toHaveBeenCalled();
  });
});

describe("the auth client", () => {
  test("calls that overlap its creation share one client", async () => {
    const [first, second] = await Promise.all([backend.getAuthClient(), backend.getAuthClient()]);
    expect(first).toBe(second);
    expect(createAuthClient.mock.calls).toEqual([[goodConfig.supabaseUrl, "anon"]]);
  });

  test("a failed configuration fetch is tried again by the next call", async () => {
    fetchMock.mockResolvedValueOnce(answer({}, 500));
    await expect(backend.getAuthClient()).rejects.toThrow("Zarim is not reachable");
    const client = await backend.getAuthClient();
    expect(await backend.getAuthClient()).toBe(client);
    expect(createAuthClient).toHaveBeenCalledTimes(1);
  });

  test("without a session the access token is null", async () => {
    await expect(backend.getAccessToken()).resolves.toBeNull();
  });

  test("the auth e-mail is the trimmed, lower-cased name on the sign-in domain", () => {
    expect(backend.authEmailFor("  ACME-Anna ")).toBe("acme-anna@users.zarim.invalid");
  });
});

describe("the platform client over the secure store", () => {
  let host: FakeHost;

  beforeEach(() => {
    host = createFakeHost();
    host.install();
  });

  afterEach(() => host.uninstall());

  test("finds a long session stored under pelu.auth in parts", async () => {
    const platform = await vi.importActual<typeof AuthPlatform>("./authPlatform.js");
    const { SecureStorageAdapter } = await import("../storage/secureStorageAdapter.js");
    const session = {
      access_token: "t".repeat(1500),
      refresh_token: "r",
      token_type: "bearer",
      expires_in: 3600,
      expires_at: Math.floor(Date.now() / 1000) + 3600,
      user: { id: "00000000-0000-4000-8000-000000000001", aud: "authenticated", app_metadata: {}, user_metadata: {}, created_at: "2024-01-01T00:00:00.000Z" },
    };
    await SecureStorageAdapter.setItem(platform.AUTH_STORAGE_KEY, JSON.stringify(session));
    const client = await platform.createAuthClient(goodConfig.supabaseUrl, "anon");
    const { data } = await client.auth.getSession();
    await client.auth.stopAutoRefresh();
    expect(data.session?.access_token).toBe(session.access_token);
    expect(host.calls.some((call) => call.cmd === "secure_get" && call.args.key === "pelu.auth")).toBe(true);
    expect(fetchMock).not.toHaveBeenCalled();
  });
});
