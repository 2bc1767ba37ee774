import type { ApiClient } from "../../core/api/index.js";

// Views call the window's `apiClient`; a test file mocks that export with `routedApiClient`
// and points it at a REST client of its own, such as a stand-in rig's:
//   vi.mock("../../core/api/index.js", async (original) => ({
//     ...(await original()),
//     apiClient: (await import("../testing/routedApi.js")).routedApiClient,
//   }));

let current: ApiClient | null = null;

export function routeApi(api: ApiClient): void {
  current = api;
}

export const routedApiClient = new Proxy({} as ApiClient, {
  get(_target, name) {
    if (!current) throw new Error("routeApi was not called");
    return current[name as keyof ApiClient];
  },
});
