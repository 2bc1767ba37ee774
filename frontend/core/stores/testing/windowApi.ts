import type { ApiClient } from "../../api/apiClient.js";

// Screens and the window's stores reach the REST API through the module's `apiClient`. The front-end
// project's setup file (vitest.setup.ts) replaces that module with `windowApiModule` for every test
// file, so a test can route the client to a stand-in rig (screenRig.ts does) or to a fake context.

let routed: ApiClient | null = null;

/** Sends the window's `apiClient` calls to `api` from now on. */
export function routeWindowApi(api: ApiClient): void {
  routed = api;
}

export async function windowApiModule<Module extends { apiClient: ApiClient }>(original: () => Promise<Module>): Promise<Module> {
  const actual = await original();
  // One own method per operation, each calling through to the routed client at call time, so a
  // test may still spy on the window's client with `vi.spyOn(apiClient, name)`.
  const apiClient = Object.fromEntries(
    Object.keys(actual.apiClient).map((name) => [
      name,
      (...args: unknown[]) => (Reflect.get(routed ?? actual.apiClient, name) as (...a: unknown[]) => unknown)(...args),
    ]),
  ) as unknown as ApiClient;
  return { ...actual, apiClient };
}
