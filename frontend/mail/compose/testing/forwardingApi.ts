import type { ApiClient } from "../../../core/api/index.js";

// What the compose tests put in place of the window's REST client (by vi.mock of core/api):
// every call goes to the client `forwardTo` was last given.

let target: ApiClient | null = null;

export const forwardingApi = new Proxy({} as ApiClient, {
  get: (_unused, name) => {
    if (!target) throw new Error("no REST client given to the compose tests");
    return Reflect.get(target, name);
  },
});

export function forwardTo(api: ApiClient): void {
  target = api;
}
