import { create, type StateCreator } from "zustand";
import { useMailStore } from "../../core/stores/index.js";
import {
  closePanelWindow,
  openPanelWindow,
  panelWindowExists,
  panelWindows,
  type PanelName,
} from "../../core/windows/index.js";

export const DETACH_ERROR = "Panels open in their own window in the desktop app.";

export interface DetachedPanelState {
  /** Panels open in a window of their own; only the main window's record counts. */
  detached: PanelName[];
  error: string | null;
}

export interface DetachedPanelActions {
  isDetached(name: PanelName): boolean;
  detach(name: PanelName): Promise<void>;
  /** Brings the panel back and closes its window. */
  attach(name: PanelName): Promise<void>;
  /** Forgets a panel's window; every docking path ends here, so a repeat does nothing. */
  markAttached(name: PanelName): void;
  /** Forgets panels whose windows no longer exist. */
  reconcile(): Promise<void>;
}

export type DetachedPanelStore = DetachedPanelState & DetachedPanelActions;

export const initialDetachedPanelState: DetachedPanelState = { detached: [], error: null };

export const createDetachedPanelStore: StateCreator<DetachedPanelStore> = (set, get) => {
  // A second detach while the first is still opening the window joins it.
  const opening = new Map<PanelName, Promise<void>>();

  async function open(name: PanelName): Promise<void> {
    const opened = await openPanelWindow(name, () => get().markAttached(name));
    if (!opened) set({ error: DETACH_ERROR });
    else set((state) => ({ detached: state.detached.includes(name) ? state.detached : [...state.detached, name], error: null }));
  }

  return {
    ...initialDetachedPanelState,
    isDetached: (name) => get().detached.includes(name),
    detach(name) {
      if (get().isDetached(name)) return Promise.resolve();
      let run = opening.get(name);
      if (!run) {
        run = open(name).finally(() => opening.delete(name));
        opening.set(name, run);
      }
      return run;
    },
    async attach(name) {
      get().markAttached(name);
      set({ error: null });
      await closePanelWindow(name);
    },
    markAttached(name) {
      if (!get().isDetached(name)) return;
      set((state) => ({ detached: state.detached.filter((panel) => panel !== name) }));
      if (name === "context") useMailStore.getState().setRailOpen(true);
    },
    async reconcile() {
      const { detached } = get();
      if (detached.length === 0) return;
      const names = (Object.keys(panelWindows) as PanelName[]).filter((name) => detached.includes(name));
      const exists = await Promise.all(names.map((name) => panelWindowExists(name)));
      const stillOpen = names.filter((_name, index) => exists[index]);
      if (stillOpen.length >= detached.length) return;
      for (const name of detached) if (!stillOpen.includes(name)) get().markAttached(name);
    },
  };
};

export const useDetachedPanelStore = create<DetachedPanelStore>()(createDetachedPanelStore);
