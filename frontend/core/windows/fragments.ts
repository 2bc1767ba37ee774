/** The panels that can leave the main window, with the window each one opens in. */
export const panelWindows = {
  context: { title: "Assistant — Zarim", width: 460, height: 900, minWidth: 320, minHeight: 420 },
} as const;

export type PanelName = keyof typeof panelWindows;

export const panelNames = Object.keys(panelWindows) as [PanelName, ...PanelName[]];

export function isPanelName(name: string): name is PanelName {
  return Object.hasOwn(panelWindows, name);
}

const panelFragment = /^#panel=([a-z-]+)$/;
const messageFragment = /^#msg=([0-9a-f-]{36})$/;

/** The panel named by a "#panel=" fragment, or null for any other fragment or an unknown name. */
export function parsePanelFragment(hash: string): PanelName | null {
  const name = panelFragment.exec(hash)?.[1];
  return name !== undefined && isPanelName(name) ? name : null;
}

/** The message id of a "#msg=" fragment, or null. */
export function parseMessageFragment(hash: string): string | null {
  return messageFragment.exec(hash)?.[1] ?? null;
}

const pageHash = () => (typeof location === "undefined" ? "" : location.hash);

/** The panel this page shows, from its own address. */
export const currentPanelName = (): PanelName | null => parsePanelFragment(pageHash());

export const isPanelWindow = (): boolean => currentPanelName() !== null;

/** The message this page shows, from its own address. */
export const currentMessageId = (): string | null => parseMessageFragment(pageHash());
