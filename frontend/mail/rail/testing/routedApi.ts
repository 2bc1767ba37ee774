import type { ApiClient } from "../../../core/api/index.js";

// The window's REST client as a test file's mock gives it: each operation is that of the client
// routed last. Kept free of other imports, so that a mock factory can load it.

let current: ApiClient | null = null;

export const routed = {
  api: new Proxy({} as ApiClient, {
    get(_target, name) {
      if (!current) throw new Error("no REST client routed");
      return Reflect.get(current, name);
    },
  }),
  route(to: ApiClient) {
    current = to;
  },
};
