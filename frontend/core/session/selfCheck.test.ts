import { expect, test, vi } from "vitest";
import { runSelfCheck, type SelfCheckDeps } from "./selfCheck.js";

const config = { supabaseUrl: "https://backend.test", supabaseAnonKey: "anon-key" };

function deps(health: () => Promise<Response>, configFails = false): SelfCheckDeps & { fetch: ReturnType<typeof vi.fn> } {
  return {
    apiBase: "https://backend.test/functions/v1/api",
    fetchClientConfig: () => (configFails ? Promise.reject(new TypeError("Failed to fetch")) : Promise.resolve(config)),
    fetch: vi.fn(health),
  };
}

test.each([
  ["a healthy service", 200, { ok: true, problem: null, detail: null }],
  ["a health address that is not there", 404, { ok: true, problem: null, detail: null }],
  [
    "a refusal",
    401,
    {
      ok: false,
      problem: "The sign-in service rejected this app.",
      detail: "https://backend.test answered 401. Check SUPABASE_ANON_KEY in the backend .env.",
    },
  ],
])("%s", async (_case, status, result) => {
  const check = deps(async () => new Response(null, { status }));
  await expect(runSelfCheck(check)).resolves.toEqual(result);
  expect(check.fetch).toHaveBeenCalledWith("https://backend.test/auth/v1/health", { headers: { apikey: "anon-key" } });
});

test("a failed connection to the auth service names the address and the failure", async () => {
  const result = await runSelfCheck(deps(() => Promise.reject(new TypeError("Failed to fetch"))));
  expect(result).toEqual({
    ok: false,
    problem: "This app is blocked from reaching the sign-in service.",
    detail:
      "Could not open a connection to https://backend.test (Failed to fetch). If you just updated Zarim, quit and start it again so the new security policy loads.",
  });
});

test("without the configuration the auth service is not asked", async () => {
  const check = deps(async () => new Response(null), true);
  await expect(runSelfCheck(check)).resolves.toEqual({
    ok: false,
    problem: "Zarim cannot reach its own server.",
    detail: "No answer from https://backend.test/functions/v1/api. Check your connection and try again.",
  });
  expect(check.fetch).not.toHaveBeenCalled();
});
