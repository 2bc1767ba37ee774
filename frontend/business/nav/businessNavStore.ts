import { create, type StateCreator } from "zustand";
import { recordingClient } from "../../core/api/apiClient.js";
import { onChanges, touches } from "../../core/api/changes.js";
import type { BusinessNavigation } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { OVERVIEW_KEY, resetStoresOnSessionChange, useManagementStore } from "../../core/stores/index.js";
import { createEpoch, windowStoreContext, type StoreContext } from "../../core/stores/storeContext.js";

export interface BusinessNavState {
  /** The last navigation received. */
  navigation: BusinessNavigation | null;
  /** A navigation load is running. */
  loading: boolean;
  /** The text of the last navigation failure. */
  error: string | null;
}

export interface BusinessNavActions {
  /**
   * Loads the navigation; a call while one runs waits for that one. A navigation held is read again
   * once a write changes what it was read from (a module switched, a blueprint applied). A page
   * the navigation no longer lists gives way to the overview.
   */
  loadNavigation(): Promise<void>;
  /** Shows a module's page (through its first navigation entry) at one of its tabs. */
  openModuleTab(moduleKey: string, tab: string): void;
  reset(): void;
}

export type BusinessNavStore = BusinessNavState & BusinessNavActions;

export const initialBusinessNavState: BusinessNavState = {
  navigation: null,
  loading: false,
  error: null,
};

/** Every entry key of the navigation, in section and entry order. */
export const navigationKeys = (navigation: BusinessNavigation): string[] =>
  navigation.sections.flatMap((section) => section.entries.map((entry) => entry.key));

export function businessNavStoreCreator(context: StoreContext): StateCreator<BusinessNavStore> {
  return (set, get) => {
    const epoch = createEpoch(context);
    const { api } = context;
    // The keys the held navigation was read under, the load that runs, and whether a change came
    // while it ran.
    let readKeys = new Set<string>();
    let running: Promise<void> | null = null;
    let changedWhileLoading = false;

    async function load(): Promise<void> {
      const live = epoch.start();
      const keys = new Set<string>();
      changedWhileLoading = false;
      set({ loading: true, error: null });
      try {
        const navigation = await recordingClient(api, (key) => keys.add(key)).businessNavigation();
        if (!live()) return;
        readKeys = keys;
        const { page } = useManagementStore.getState();
        if (page !== OVERVIEW_KEY && !navigationKeys(navigation).includes(page)) useManagementStore.setState({ page: OVERVIEW_KEY, tab: null });
        set({ navigation, loading: false });
      } catch (failure) {
        if (live()) set({ loading: false, error: errorText(failure, "Business is unavailable") });
      }
    }

    onChanges((prefixes) => {
      if (!get().navigation || !touches(readKeys, prefixes)) return;
      if (running) changedWhileLoading = true;
      else void get().loadNavigation();
    });

    return {
      ...initialBusinessNavState,

      loadNavigation() {
        if (running) return running;
        const mine = load().finally(() => {
          if (running !== mine) return;
          running = null;
          if (changedWhileLoading && get().navigation) void get().loadNavigation();
        });
        running = mine;
        return mine;
      },

      openModuleTab(moduleKey, tab) {
        const entry = get().navigation?.sections.flatMap((section) => section.entries).find((candidate) => candidate.moduleKey === moduleKey);
        useManagementStore.getState().openPage(entry?.key ?? moduleKey, tab);
      },

      reset() {
        epoch.bump();
        // A load under way belongs to what was reset; the next call starts its own.
        running = null;
        readKeys = new Set();
        set(initialBusinessNavState);
      },
    };
  };
}

export const useBusinessNavStore = create<BusinessNavStore>()(businessNavStoreCreator(windowStoreContext));

// Nothing of one organisation's Business workspace outlives a switch to another, or a sign-out.
resetStoresOnSessionChange(useSessionStore, [useBusinessNavStore]);
