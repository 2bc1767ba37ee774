import { create, type StateCreator } from "zustand";
import { focusMainWindow, isPanelWindow, postPanelMessage, type MailView, type PanelMessage } from "../windows/index.js";

/** A settings page, and the part of it, that a screen asked to open. */
export interface SettingsTarget {
  page: string;
  detail: string | null;
}

/** Where the window is: the screen the main frame shows, what that screen opens on, and the palette. */
export interface NavigationState {
  view: MailView;
  settingsTarget: SettingsTarget | null;
  focusPaymentId: string | null;
  paletteOpen: boolean;
}

export interface NavigationActions {
  /** Shows the view; a panel window asks the main window to show it instead. */
  setView(view: MailView): void;
  openPayment(paymentId: string): void;
  /** Asks the payments list that shows next to open the payment, without changing the mail view. */
  focusPayment(paymentId: string): void;
  clearPaymentFocus(): void;
  openAccount(page?: string, detail?: string): void;
  openZarimSettings(page?: string, detail?: string): void;
  openSettings(name?: string, detail?: string): void;
  openPalette(open: boolean): void;
  reset(): void;
}

export type NavigationStore = NavigationState & NavigationActions;

export const initialNavigationState: NavigationState = {
  view: "home",
  settingsTarget: null,
  focusPaymentId: null,
  paletteOpen: false,
};

/** Settings names that other screens open, with the view and page each one shows. */
export const settingsDeepLinks: Readonly<Record<string, { view: "zarim" | "account"; page: string }>> = {
  overview: { view: "zarim", page: "workspace" },
  people: { view: "zarim", page: "identity" },
  mail: { view: "zarim", page: "mail" },
  ai: { view: "zarim", page: "ai" },
  files: { view: "zarim", page: "storage" },
  about: { view: "zarim", page: "about" },
  "my-mail": { view: "account", page: "my-mail" },
  "my-ai": { view: "account", page: "my-ai" },
  preferences: { view: "account", page: "preferences" },
  notifications: { view: "account", page: "notifications" },
  "privacy-security": { view: "account", page: "security" },
};

/** What navigation reaches of the window it runs in. */
export interface NavigationShell {
  isPanelWindow(): boolean;
  postPanelMessage(message: PanelMessage): void;
  focusMainWindow(): Promise<void>;
}

export const windowNavigationShell: NavigationShell = { isPanelWindow, postPanelMessage, focusMainWindow };

const target = (page: string | undefined, detail: string | undefined): SettingsTarget | null =>
  page ? { page, detail: detail ?? null } : null;

export function navigationStoreCreator(shell: NavigationShell): StateCreator<NavigationStore> {
  return (set) => ({
    ...initialNavigationState,
    setView(view) {
      if (!shell.isPanelWindow()) {
        set({ view });
        return;
      }
      shell.postPanelMessage({ kind: "view", view });
      void shell.focusMainWindow();
    },
    openPayment: (paymentId) => set({ view: "payments", focusPaymentId: paymentId }),
    focusPayment: (paymentId) => set({ focusPaymentId: paymentId }),
    clearPaymentFocus: () => set({ focusPaymentId: null }),
    openAccount: (page, detail) => set({ view: "account", settingsTarget: target(page, detail) }),
    openZarimSettings: (page, detail) => set({ view: "zarim", settingsTarget: target(page, detail) }),
    openSettings(name, detail) {
      const link = name === undefined ? undefined : settingsDeepLinks[name];
      if (!link) set({ view: "zarim", settingsTarget: null });
      else set({ view: link.view, settingsTarget: target(link.page, detail) });
    },
    openPalette: (open) => set({ paletteOpen: open }),
    reset: () => set(initialNavigationState),
  });
}

export const useNavigationStore = create<NavigationStore>()(navigationStoreCreator(windowNavigationShell));
