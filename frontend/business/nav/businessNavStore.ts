import { create, type StateCreator } from "zustand";
import type { BusinessNavigation, BusinessOverview } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { resetStoresOnSessionChange } from "../../core/stores/index.js";
import { createEpoch, windowStoreContext, type StoreContext } from "../../core/stores/storeContext.js";

/** The overview's key: the first page, served whether or not the navigation lists it. */
export const OVERVIEW_KEY = "business.overview";

export interface BusinessNavState {
  /** The last navigation received. */
  navigation: BusinessNavigation | null;
  /** The overview's figures. */
  overview: BusinessOverview | null;
  /** The navigation key of the page shown. */
  view: string;
  /** A navigation load is running. */
  loading: boolean;
  /** The text of the last navigation failure. */
  error: string | null;
  /** The text of the last overview failure, while no overview is held. */
  overviewError: string | null;
}

export interface BusinessNavActions {
  /** Loads the navigation; a call while one runs does nothing. */
  loadNavigation(): Promise<void>;
  loadOverview(): Promise<void>;
  setView(key: string): void;
  reset(): void;
}

export type BusinessNavStore = BusinessNavState & BusinessNavActions;

export const initialBusinessNavState: BusinessNavState = {
  navigation: null,
  overview: null,
  view: OVERVIEW_KEY,
  loading: false,
  error: null,
  overviewError: null,
};

/** Every entry key of the navigation, in section and entry order. */
export const navigationKeys = (navigation: BusinessNavigation): string[] =>
  navigation.sections.flatMap((section) => section.entries.map((entry) => entry.key));

export function businessNavStoreCreator(context: StoreContext): StateCreator<BusinessNavStore> {
  return (set, get) => {
    const epoch = createEpoch(context);
    const { api } = context;
    return {
      ...initialBusinessNavState,

      async loadNavigation() {
        if (get().loading) return;
        const live = epoch.start();
        set({ loading: true, error: null });
        try {
          const navigation = await api.businessNavigation();
          if (!live()) return;
          const { view } = get();
          const kept = view === OVERVIEW_KEY || navigationKeys(navigation).includes(view);
          set({ navigation, loading: false, ...(kept ? {} : { view: OVERVIEW_KEY }) });
        } catch (failure) {
          if (live()) set({ loading: false, error: errorText(failure, "Business is unavailable") });
        }
      },

      async loadOverview() {
        const live = epoch.start();
        set({ overviewError: null });
        try {
          const overview = await api.businessOverview();
          if (live()) set({ overview });
        } catch (failure) {
          if (live()) set({ overviewError: errorText(failure, "Could not load the overview") });
        }
      },

      setView: (view) => set({ view }),

      reset() {
        epoch.bump();
        set(initialBusinessNavState);
      },
    };
  };
}

export const useBusinessNavStore = create<BusinessNavStore>()(businessNavStoreCreator(windowStoreContext));

// Nothing of one organisation's Business workspace outlives a switch to another, or a sign-out.
resetStoresOnSessionChange(useSessionStore, [useBusinessNavStore]);
