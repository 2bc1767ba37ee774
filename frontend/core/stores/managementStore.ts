import { create, type StateCreator } from "zustand";
import type { SavedView } from "../contract/index.js";

// Where the Business workspace stands: which page, which list and record, which tab and filter.
// What the server holds is read by the pages themselves.

export type Workspace = "mail" | "management";
export type ManagementView = "today" | "records" | "record" | "review" | "import" | "directory" | "money" | "work";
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
  view: "today",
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

    setView(view) {
      set({ view });
      if (view === "directory") get().setDirectoryTab(get().directoryTab);
      if (view === "money") get().setMoneyTab(get().moneyTab);
    },

    openObject: (objectKey) => set({ ...freshList, objectKey, view: "records" }),
    openPreset: (preset) => set({ recordId: null, objectKey: null, view: "records", preset, search: "" }),
    setSearch: (search) => set({ search, activeViewId: null }),
    setRole: (role) => set({ role, activeViewId: null }),
    applyView: (view) =>
      set(view ? { activeViewId: view.id, search: view.filters.search ?? "", role: view.filters.role ?? null } : { activeViewId: null }),

    openRecord: (recordId) => set({ recordId, view: "record" }),
    closeRecord: () => set({ recordId: null, view: "records" }),

    setApprovalFilter: (filter) => set({ approvalFilter: filter }),

    setDirectoryTab(tab) {
      set({ directoryTab: tab, view: "directory" });
      if (tab === "people") return;
      set({ ...freshList, objectKey: "company", role: tab === "suppliers" ? "SUPPLIER" : null });
    },
    setMoneyTab: (tab) => set({ moneyTab: tab, view: "money" }),
    openMoney: (tab) => get().setMoneyTab(tab),

    requestPage: (pageRequest) => set({ pageRequest }),

    reset: () => set(initialManagementState),
  });
}

export const useManagementStore = create<ManagementStore>()(managementStoreCreator());
