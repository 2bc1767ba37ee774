import { apiClient, apiGeneration, apiOrganization, offlineCache, type ApiClient } from "../api/index.js";
import type { OfflineCache } from "../api/offlineCache.js";

/** What every store reaches outside itself; tests give their own. */
export interface StoreContext {
  api: ApiClient;
  offline: OfflineCache;
  /** The active organisation, under which offline copies are kept. */
  organization(): string | null;
  /** Changes at every organisation switch and sign-out. */
  generation(): number;
  now(): number;
}

export const windowStoreContext: StoreContext = {
  api: apiClient,
  offline: offlineCache,
  organization: apiOrganization,
  generation: apiGeneration,
  now: Date.now,
};

/** The offline copies' organisation while none is active. */
export const offlineOrganization = (context: StoreContext): string => context.organization() ?? "default";

/**
 * Tells work started now from work started before the last reset or organisation change: an
 * answer whose check fails belongs to a state that is gone and must not be applied or stored.
 */
export function createEpoch(context: StoreContext) {
  let resets = 0;
  return {
    bump() {
      resets += 1;
    },
    start(): () => boolean {
      const generation = context.generation();
      const at = resets;
      return () => resets === at && context.generation() === generation;
    },
  };
}
