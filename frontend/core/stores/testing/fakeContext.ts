import { IDBFactory } from "fake-indexeddb";
import { vi } from "vitest";
import type { ApiClient } from "../../api/apiClient.js";
import { memoryKeyStore } from "../../api/cacheKey.js";
import { createOfflineCache } from "../../api/offlineCache.js";
import type { StoreContext } from "../storeContext.js";

/** A store context whose API answers only the operations a test gives; the rest reject. */
export function fakeContext(answers: Partial<Record<keyof ApiClient, (...args: never[]) => unknown>>, now = 1_000_000) {
  const calls: { name: string; args: unknown[] }[] = [];
  const api = new Proxy({} as ApiClient, {
    get(_target, name: string) {
      return vi.fn(async (...args: unknown[]) => {
        calls.push({ name, args });
        const answer = answers[name as keyof ApiClient];
        if (!answer) throw new Error(`unexpected ${name}`);
        return (answer as (...a: unknown[]) => unknown)(...args);
      });
    },
  });
  const factory = new IDBFactory();
  let generation = 0;
  const context: StoreContext = {
    api,
    offline: createOfflineCache(() => factory, { keys: memoryKeyStore() }),
    organization: () => "org-1",
    generation: () => generation,
    now: () => now,
  };
  return {
    context,
    calls,
    namesCalled: () => calls.map((call) => call.name),
    callsOf: (name: keyof ApiClient) => calls.filter((call) => call.name === name).map((call) => call.args),
    switchOrganization: () => {
      generation += 1;
    },
  };
}
