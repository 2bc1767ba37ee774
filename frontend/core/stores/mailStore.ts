import { create, type StateCreator } from "zustand";
import type { Folder, FolderSpecialUse, Mailbox, MessageDetail, MessageSummary, Thread } from "../contract/index.js";
import { showNewMailNotice } from "../notices/systemNotices.js";
import { readSetting, storedSettings, writeSetting } from "../prefs/index.js";
import { focusMainWindow, isPanelWindow, postPanelMessage, type PanelMessage } from "../windows/index.js";
import { mailLoadingActions, type MailLoadingActions } from "./mailLoading.js";
import { emptyMailMemory } from "./mailMemory.js";
import type { ComposePrefill, ListFilter, PendingSend, SearchFilters, SettingsTarget } from "./mailTypes.js";
import type { MailView } from "./mailViews.js";
import { createEpoch, windowStoreContext, type StoreContext } from "./storeContext.js";

export interface MailState {
  view: MailView;
  listFilter: ListFilter;
  railOpen: boolean;
  unified: boolean;
  mailboxes: Mailbox[];
  mailboxesLoaded: boolean;
  allFolders: Folder[];
  activeMailboxId: string | null;
  folders: Folder[];
  activeFolderId: string | null;
  activeSpecialUse: FolderSpecialUse | null;
  messages: MessageSummary[];
  listLoading: boolean;
  nextBefore: string | null;
  loadingMore: boolean;
  selectedEmailId: string | null;
  selectedMessage: MessageDetail | null;
  selectedThread: Thread | null;
  detailLoading: boolean;
  bodyStalled: boolean;
  connectDialogOpen: boolean;
  composeOpen: boolean;
  composePrefill: ComposePrefill | null;
  paletteOpen: boolean;
  searchQuery: string;
  searchFilters: SearchFilters;
  searchFocused: boolean;
  offline: boolean;
  error: string | null;
  focusPaymentId: string | null;
  settingsTarget: SettingsTarget | null;
  syncing: boolean;
  selectedIds: string[];
  pendingSend: PendingSend | null;
}

export interface MailNavigationActions {
  setView(view: MailView): void;
  openPayment(paymentId: string): void;
  clearPaymentFocus(): void;
  openAccount(page?: string, detail?: string): void;
  openZarimSettings(page?: string, detail?: string): void;
  openSettings(name?: string, detail?: string): void;
  setRailOpen(open: boolean): void;
  setListFilter(filter: ListFilter): Promise<void>;
  openConnectDialog(open: boolean): void;
  openCompose(prefill?: ComposePrefill): void;
  closeCompose(): void;
  setPendingSend(pending: PendingSend): void;
  clearPendingSend(): void;
  undoSend(): Promise<void>;
  openPalette(open: boolean): void;
  setSearchFocus(focused: boolean): void;
  toggleSelected(emailId: string): void;
  selectVisible(select: boolean): void;
  clearSelection(): void;
  /** Back to the initial state but for the rail, with every page memory emptied. */
  reset(): void;
}

export type MailStore = MailState & MailNavigationActions & MailLoadingActions;

export const initialMailState: MailState = {
  view: "home",
  listFilter: "all",
  railOpen: true,
  unified: true,
  mailboxes: [],
  mailboxesLoaded: false,
  allFolders: [],
  activeMailboxId: null,
  folders: [],
  activeFolderId: null,
  activeSpecialUse: null,
  messages: [],
  listLoading: false,
  nextBefore: null,
  loadingMore: false,
  selectedEmailId: null,
  selectedMessage: null,
  selectedThread: null,
  detailLoading: false,
  bodyStalled: false,
  connectDialogOpen: false,
  composeOpen: false,
  composePrefill: null,
  paletteOpen: false,
  searchQuery: "",
  searchFilters: {},
  searchFocused: false,
  offline: false,
  error: null,
  focusPaymentId: null,
  settingsTarget: null,
  syncing: false,
  selectedIds: [],
  pendingSend: null,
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

export const TOO_LATE_TO_UNDO = "Too late to undo — the message already left.";

/** What the mail store reaches of the window it runs in. */
export interface MailShell {
  isPanelWindow(): boolean;
  postPanelMessage(message: PanelMessage): void;
  focusMainWindow(): Promise<void>;
  showNewMailNotice(sender: string, subject: string): Promise<void>;
}

export const windowMailShell: MailShell = { isPanelWindow, postPanelMessage, focusMainWindow, showNewMailNotice };

const target = (page: string | undefined, detail: string | undefined): SettingsTarget | null =>
  page ? { page, detail: detail ?? null } : null;

export function mailStoreCreator(context: StoreContext, shell: MailShell): StateCreator<MailStore> {
  return (set, get) => {
    const memory = emptyMailMemory();
    const epoch = createEpoch(context);
    const loading = mailLoadingActions(set, get, { context, shell, memory, epoch, pageStart: context.now() });
    return {
      ...initialMailState,
      railOpen: readSetting(storedSettings.railOpen),
      ...loading,

      setView(view) {
        if (!shell.isPanelWindow()) {
          set({ view });
          return;
        }
        shell.postPanelMessage({ kind: "view", view });
        void shell.focusMainWindow();
      },
      openPayment: (paymentId) => set({ view: "payments", focusPaymentId: paymentId }),
      clearPaymentFocus: () => set({ focusPaymentId: null }),
      openAccount: (page, detail) => set({ view: "account", settingsTarget: target(page, detail) }),
      openZarimSettings: (page, detail) => set({ view: "zarim", settingsTarget: target(page, detail) }),
      openSettings(name, detail) {
        const link = name === undefined ? undefined : settingsDeepLinks[name];
        if (!link) set({ view: "zarim", settingsTarget: null });
        else set({ view: link.view, settingsTarget: target(link.page, detail) });
      },
      setRailOpen(open) {
        set({ railOpen: open });
        writeSetting(storedSettings.railOpen, open);
      },
      async setListFilter(filter) {
        set({ listFilter: filter });
        await get().loadMessages();
      },
      openConnectDialog: (open) => set({ connectDialogOpen: open }),
      openCompose: (prefill) => set({ composeOpen: true, composePrefill: prefill ?? null }),
      closeCompose: () => set({ composeOpen: false, composePrefill: null }),
      setPendingSend: (pending) => set({ pendingSend: pending }),
      clearPendingSend: () => set({ pendingSend: null }),
      async undoSend() {
        const pending = get().pendingSend;
        if (!pending) return;
        set({ pendingSend: null });
        const live = epoch.start();
        const answer = await context.api.cancelSend(pending.outboxId).catch(() => ({ cancelled: false }));
        if (!live()) return;
        if (answer.cancelled) get().openCompose(pending.prefill);
        else set({ error: TOO_LATE_TO_UNDO });
      },
      openPalette: (open) => set({ paletteOpen: open }),
      setSearchFocus: (focused) => set({ searchFocused: focused }),
      toggleSelected(emailId) {
        const ids = get().selectedIds;
        set({ selectedIds: ids.includes(emailId) ? ids.filter((id) => id !== emailId) : [...ids, emailId] });
      },
      selectVisible: (select) => set({ selectedIds: select ? get().messages.map((row) => row.id) : [] }),
      clearSelection: () => set({ selectedIds: [] }),
      reset() {
        epoch.bump();
        Object.assign(memory, emptyMailMemory());
        set({ ...initialMailState, railOpen: get().railOpen });
      },
    };
  };
}

export const createMailStore = mailStoreCreator(windowStoreContext, windowMailShell);

export const useMailStore = create<MailStore>()(createMailStore);
