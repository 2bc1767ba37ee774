import { create, type StateCreator } from "zustand";
import { readSetting, storedSettings, writeSetting } from "../../core/prefs/index.js";

export type Pane = "sidebar" | "list" | "mailRail" | "workRail" | "docDetail";

/** Widths in px. */
export const paneLimits: Readonly<Record<Pane, { min: number; max: number; initial: number }>> = {
  sidebar: { min: 180, max: 420, initial: 236 },
  list: { min: 260, max: 640, initial: 360 },
  mailRail: { min: 240, max: 560, initial: 320 },
  workRail: { min: 240, max: 560, initial: 320 },
  docDetail: { min: 240, max: 560, initial: 320 },
};

const panes = Object.keys(paneLimits) as Pane[];

export type PaneWidths = Record<Pane, number>;

/** Rounded to a whole px (halves upward), then kept within the pane's range. */
export function clampPaneWidth(pane: Pane, width: number): number {
  const { min, max } = paneLimits[pane];
  return Math.min(max, Math.max(min, Math.round(width)));
}

const initialWidths = (): PaneWidths =>
  Object.fromEntries(panes.map((pane) => [pane, paneLimits[pane].initial])) as PaneWidths;

/** The stored widths, each clamped; a pane without a stored width keeps its initial width. */
export function loadPaneWidths(): PaneWidths {
  const widths = initialWidths();
  const stored = readSetting(storedSettings.paneWidths);
  for (const pane of panes) {
    const value = stored[pane];
    if (value !== undefined) widths[pane] = clampPaneWidth(pane, value);
  }
  return widths;
}

export interface PaneStore {
  widths: PaneWidths;
  /** Sets the clamped width and stores all five. */
  setWidth(pane: Pane, width: number): void;
  reset(pane: Pane): void;
}

export const createPaneStore: StateCreator<PaneStore> = (set, get) => ({
  widths: loadPaneWidths(),
  setWidth(pane, width) {
    const widths = { ...get().widths, [pane]: clampPaneWidth(pane, width) };
    set({ widths });
    writeSetting(storedSettings.paneWidths, widths);
  },
  reset: (pane) => get().setWidth(pane, paneLimits[pane].initial),
});

export const usePaneStore = create<PaneStore>()(createPaneStore);
