import { create, type StateCreator } from "zustand";
import { useNoticeStore } from "../notices/noticeStore.js";
import { showNewMailNotice } from "../notices/systemNotices.js";
import { readSetting, storedSettings, writeSetting } from "../prefs/index.js";
import { postPanelMessage } from "../windows/index.js";
import { mailLoadingActions } from "./mailLoading.js";
import { emptyMailMemory } from "./mailMemory.js";
import type { MailNavigation, MailShell, MailState, MailStore } from "./mailTypes.js";
import { useNavigationStore } from "./navigationStore.js";
import { createEpoch, windowStoreContext, type StoreContext } from "./storeContext.js";

export const initialMailState: MailState = {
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
  openFailure: null,
  bodyStalled: false,
  connectDialogOpen: false,
  composeOpen: false,
  composePrefill: null,
  searchQuery: "",
  searchFilters: {},
  searchFocused: false,
  offline: false,
  error: null,
  syncing: false,
  selectedIds: [],
  pendingSend: null,
};

export const TOO_LATE_TO_UNDO = "Too late to undo — the message already left.";

export const windowMailShell: MailShell = {
  postPanelMessage,
  showNewMailNotice,
  notify: (message) => useNoticeStore.getState().push(message, "warn"),
};

export function mailStoreCreator(
  context: StoreContext,
  shell: MailShell,
  navigation: MailNavigation = useNavigationStore,
): StateCreator<MailStore> {
  return (set, get) => {
    const memory = emptyMailMemory();
    const epoch = createEpoch(context);
    const loading = mailLoadingActions(set, get, { context, shell, navigation, memory, epoch, pageStart: context.now() });
    return {
      ...initialMailState,
      railOpen: readSetting(storedSettings.railOpen),
      ...loading,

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
        else shell.notify(TOO_LATE_TO_UNDO);
      },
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
