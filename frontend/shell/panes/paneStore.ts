import { create, type StateCreator } from "zustand";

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

const PANES_KEY = "pelu.panes";

/** Rounded to a whole px (halves upward), then kept within the pane's range. */
export function clampPaneWidth(pane: Pane, width: number): number {
  const { min, max } = paneLimits[pane];
  return Math.min(max, Math.max(min, Math.round(width)));
}

const initialWidths = (): PaneWidths =>
  Object.fromEntries(panes.map((pane) => [pane, paneLimits[pane].initial])) as PaneWidths;

/** The stored widths, each clamped; a pane without a finite stored number keeps its initial width. */
export function loadPaneWidths(): PaneWidths {
  const widths = initialWidths();
  let stored: unknown;
  try {
    stored = JSON.parse(localStorage.getItem(PANES_KEY) ?? "null");
  } catch {
    return widths;
  }
  if (typeof stored !== "object" || stored === null) return widths;
  for (const pane of panes) {
    const value = (stored as Record<string, unknown>)[pane];
    if (typeof value === "number" && Number.isFinite(value)) widths[pane] = clampPaneWidth(pane, value);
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
    try {
      localStorage.setItem(PANES_KEY, JSON.stringify(widths));
    } catch {
      // The width still holds for this page.
    }
  },
  reset: (pane) => get().setWidth(pane, paneLimits[pane].initial),
});

export const usePaneStore = create<PaneStore>()(createPaneStore);
