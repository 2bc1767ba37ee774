import type { ApiClient } from "../../api/apiClient.js";

// Screens and the window's stores reach the REST API through the module's `apiClient`. A screen
// test mocks that module with `windowApiModule`, then routes its client to a stand-in rig:
//
//   vi.mock("../../core/api/index.js", async (original) =>
//     (await import("../../core/stores/testing/windowApi.js")).windowApiModule(original));
//   beforeAll(async () => { rig = await startStoreRig(); routeWindowApi(rig.context.api); });

let routed: ApiClient | null = null;

/** Sends the window's `apiClient` calls to `api` from now on. */
export function routeWindowApi(api: ApiClient): void {
  routed = api;
}

export async function windowApiModule<Module extends { apiClient: ApiClient }>(original: () => Promise<Module>): Promise<Module> {
  const actual = await original();
  const apiClient = new Proxy({} as ApiClient, {
    get: (_target, name) => Reflect.get(routed ?? actual.apiClient, name),
  });
  return { ...actual, apiClient };
}
