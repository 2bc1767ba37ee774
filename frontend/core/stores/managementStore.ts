import { create, type StateCreator } from "zustand";
import type { SavedView } from "../contract/index.js";

// Where the Business workspace stands: which page, which list and record, which tab and filter.
// What the server holds is read by the pages themselves.

export type Workspace = "mail" | "management";
/** The overview's navigation key: the first page, served whether or not the navigation lists it. */
export const OVERVIEW_KEY = "business.overview";

/**
 * What the Business workspace's page area shows: the navigation page (`page` at `tab`), or an open
 * record, the review queue or an import in front of it.
 */
export type ManagementView = "page" | "record" | "review" | "import";
export type DirectoryTab = "companies" | "suppliers" | "people" | "locations";
export type MoneyTab =
  | "summary"
  | "payables"
  | "receivables"
  | "documents"
  | "expenses"
  | "approvals"
  | "runs"
  | "cashflow"
  | "settled";
export type RecordPreset = "overdue" | "mine" | "unowned" | "unlinked";
export type ApprovalFilter = "mine" | "pending" | "all";
/** A page of the Business workspace asked for from outside it: a module's page at one of its tabs. */
export interface BusinessPageRequest {
  moduleKey: string;
  tab: string;
}

export interface ManagementState {
  workspace: Workspace;
  everOpened: boolean;
  view: ManagementView;
  /** The navigation key of the page under the record, review queue or import, or shown alone. */
  page: string;
  /** The tab the page was asked to open on; its first tab when none. */
  tab: string | null;
  directoryTab: DirectoryTab;
  moneyTab: MoneyTab;
  objectKey: string | null;
  preset: RecordPreset | null;
  recordId: string | null;
  search: string;
  role: string | null;
  approvalFilter: ApprovalFilter;
  activeViewId: string | null;
  /** The page the Business workspace is to show next, until it shows it. */
  pageRequest: BusinessPageRequest | null;
}

export interface ManagementActions {
  setWorkspace(workspace: Workspace): void;
  toggleWorkspace(): void;
  setView(view: ManagementView): void;
  /** Shows the navigation page of the key at a tab, ending an open record, the review queue or an import. */
  openPage(key: string, tab?: string): void;
  openObject(objectKey: string): void;
  openPreset(preset: RecordPreset): void;
  setSearch(search: string): void;
  setRole(role: string | null): void;
  /** Lists what a saved view narrows to, marked as that view; null forgets the mark. */
  applyView(view: SavedView | null): void;
  openRecord(recordId: string): void;
  closeRecord(): void;
  setApprovalFilter(filter: ApprovalFilter): void;
  setDirectoryTab(tab: DirectoryTab): void;
  setMoneyTab(tab: MoneyTab): void;
  openMoney(tab: MoneyTab): void;
  /** Asks the Business workspace to show a page; it takes the request once its navigation is held. */
  requestPage(request: BusinessPageRequest | null): void;
  reset(): void;
}

export type ManagementStore = ManagementState & ManagementActions;

export const initialManagementState: ManagementState = {
  workspace: "mail",
  everOpened: false,
  view: "page",
  page: OVERVIEW_KEY,
  tab: null,
  directoryTab: "companies",
  moneyTab: "summary",
  objectKey: null,
  preset: null,
  recordId: null,
  search: "",
  role: null,
  approvalFilter: "mine",
  activeViewId: null,
  pageRequest: null,
};

/** What a new records list clears: the open record, the preset, search, role and saved view. */
const freshList = { recordId: null, preset: null, search: "", role: null, activeViewId: null };

export function managementStoreCreator(): StateCreator<ManagementStore> {
  return (set, get) => ({
    ...initialManagementState,

    setWorkspace: (workspace) => set(workspace === "management" ? { workspace, everOpened: true } : { workspace }),
    toggleWorkspace: () => get().setWorkspace(get().workspace === "mail" ? "management" : "mail"),

    setView: (view) => set({ view }),
    openPage: (page, tab) => set({ view: "page", page, tab: tab ?? null }),

    openObject: (objectKey) => set({ ...freshList, objectKey, view: "page" }),
    openPreset: (preset) => set({ recordId: null, objectKey: null, view: "page", preset, search: "" }),
    setSearch: (search) => set({ search, activeViewId: null }),
    setRole: (role) => set({ role, activeViewId: null }),
    applyView: (view) =>
      set(view ? { activeViewId: view.id, search: view.filters.search ?? "", role: view.filters.role ?? null } : { activeViewId: null }),

    openRecord: (recordId) => set({ recordId, view: "record" }),
    closeRecord: () => set({ recordId: null, view: "page" }),

    setApprovalFilter: (filter) => set({ approvalFilter: filter }),

    setDirectoryTab(tab) {
      set({ directoryTab: tab, view: "page" });
      if (tab === "people") return;
      set({ ...freshList, objectKey: "company", role: tab === "suppliers" ? "SUPPLIER" : null });
    },
    setMoneyTab: (tab) => set({ moneyTab: tab, view: "page" }),
    openMoney: (tab) => get().setMoneyTab(tab),

    requestPage: (pageRequest) => set({ pageRequest }),

    reset: () => set(initialManagementState),
  });
}

export const useManagementStore = create<ManagementStore>()(managementStoreCreator());
