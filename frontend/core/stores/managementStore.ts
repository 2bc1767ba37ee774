import { create, type StateCreator } from "zustand";
import type {
  CreateRecordRequest,
  DecideReviewRequest,
  ManagementOverview,
  ManagementRecord,
  ManagementRecordDetail,
  RecordActivityEntry,
  ReviewItem,
  SavedView,
  UpdateRecordRequest,
} from "../contract/index.js";
import { errorText } from "../errorText.js";
import { createEpoch, windowStoreContext, type StoreContext } from "./storeContext.js";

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
export type Period = { from: string; to: string };

export interface ManagementState {
  workspace: Workspace;
  everOpened: boolean;
  view: ManagementView;
  directoryTab: DirectoryTab;
  moneyTab: MoneyTab;
  objectKey: string | null;
  preset: RecordPreset | null;
  recordId: string | null;
  overview: ManagementOverview | null;
  dashboard: Record<string, unknown> | null;
  records: ManagementRecord[];
  recordsLoading: boolean;
  search: string;
  role: string | null;
  approvalFilter: ApprovalFilter;
  review: ReviewItem[];
  reviewLoading: boolean;
  views: SavedView[];
  activeViewId: string | null;
  record: ManagementRecordDetail | null;
  recordLoading: boolean;
  activity: RecordActivityEntry[];
  error: string | null;
  /** The page the Business workspace is to show next, until it shows it. */
  pageRequest: BusinessPageRequest | null;
}

export interface ManagementActions {
  setWorkspace(workspace: Workspace): void;
  toggleWorkspace(): void;
  loadOverview(): Promise<void>;
  loadDashboard(period?: Period): Promise<void>;
  setView(view: ManagementView): void;
  openObject(objectKey: string): Promise<void>;
  openPreset(preset: RecordPreset): Promise<void>;
  loadRecords(): Promise<void>;
  setSearch(search: string): Promise<void>;
  setRole(role: string | null): Promise<void>;
  applyView(viewId: string): Promise<void>;
  /** Whether the view was saved; a failure is put into `error`. */
  saveView(name: string, scope: SavedView["scope"]): Promise<boolean>;
  deleteView(viewId: string): Promise<void>;
  openRecord(recordId: string): Promise<void>;
  closeRecord(): void;
  createRecord(request: CreateRecordRequest): Promise<ManagementRecord | null>;
  /** Whether the server took the change; a refusal or failure is put into `error`. */
  updateRecord(recordId: string, request: UpdateRecordRequest): Promise<boolean>;
  unlinkRecord(recordId: string, linkId: string): Promise<void>;
  loadReview(): Promise<void>;
  decideReview(
    itemId: string,
    decision: "ACCEPT" | "REJECT",
    options?: { edited?: DecideReviewRequest["edited"]; note?: string; shownAt?: number },
  ): Promise<void>;
  scanForIssues(): Promise<number>;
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
  overview: null,
  dashboard: null,
  records: [],
  recordsLoading: false,
  search: "",
  role: null,
  approvalFilter: "mine",
  review: [],
  reviewLoading: false,
  views: [],
  activeViewId: null,
  record: null,
  recordLoading: false,
  activity: [],
  error: null,
  pageRequest: null,
};

/** What a new records list clears: the open record, the preset, search, role and saved view. */
const freshList = { recordId: null, record: null, activity: [], preset: null, search: "", role: null, activeViewId: null };

export function managementStoreCreator(context: StoreContext): StateCreator<ManagementStore> {
  return (set, get) => {
    const epoch = createEpoch(context);
    const { api } = context;
    let openings = 0;
    // Every list load takes a number; only the newest load's answer is applied.
    let listLoads = 0;

    /** Runs a store action: a failure becomes `error` (or the given fallback) and never leaves. */
    async function guarded<T>(work: (live: () => boolean) => Promise<T>, fallback: T, onFailure?: () => void): Promise<T> {
      const live = epoch.start();
      try {
        return await work(live);
      } catch (failure) {
        if (live()) {
          set({ error: errorText(failure) });
          onFailure?.();
        }
        return fallback;
      }
    }

    /** Reads the open record again in place after a change: its page stays drawn (and the focus in it) until the answer. */
    async function reloadRecord(recordId: string, live: () => boolean): Promise<void> {
      const opening = openings;
      try {
        const [record, activity] = await Promise.all([api.managementRecord(recordId), api.managementActivity(recordId).catch(() => [])]);
        if (live() && opening === openings && get().recordId === recordId) set({ record, activity });
      } catch (failure) {
        // The change stands; only the read after it failed.
        if (live()) set({ error: errorText(failure) });
      }
    }

    async function loadViews(objectKey: string, live: () => boolean): Promise<void> {
      const views = await api.managementViews(objectKey).catch(() => []);
      if (live() && get().objectKey === objectKey) set({ views });
    }

    const loadListAndViews = (objectKey: string) => {
      const live = epoch.start();
      return Promise.all([get().loadRecords(), loadViews(objectKey, live)]).then(() => {});
    };

    const store: ManagementStore = {
      ...initialManagementState,

      setWorkspace(workspace) {
        const first = workspace === "management" && !get().everOpened;
        set(workspace === "management" ? { workspace, everOpened: true } : { workspace });
        if (workspace === "management" && !get().overview) void get().loadOverview();
        if (!first) return;
        // The frame's review button and status bar count what waits, before the queue is ever opened.
        const live = epoch.start();
        api.managementReview().then(
          (review) => live() && !get().reviewLoading && set({ review }),
          () => {},
        );
      },
      toggleWorkspace: () => get().setWorkspace(get().workspace === "mail" ? "management" : "mail"),

      loadOverview: () =>
        guarded(async (live) => {
          const overview = await api.managementOverview();
          if (!live()) return;
          set({ overview, error: null });
          if (get().view === "today" && !get().dashboard) await get().loadDashboard();
        }, undefined),

      loadDashboard: (period) =>
        guarded(async (live) => {
          const dashboard = await api.managementDashboard(period);
          if (live()) set({ dashboard, error: null });
        }, undefined),

      setView(view) {
        set({ view });
        if (view === "directory") get().setDirectoryTab(get().directoryTab);
        if (view === "money") void get().setMoneyTab(get().moneyTab);
        if (view === "today" && !get().dashboard) void get().loadDashboard();
      },

      openObject(objectKey) {
        set({ ...freshList, objectKey, view: "records", views: [] });
        return loadListAndViews(objectKey);
      },

      openPreset(preset) {
        set({ recordId: null, record: null, activity: [], objectKey: null, view: "records", preset, search: "" });
        return get().loadRecords();
      },

      async loadRecords() {
        const { objectKey, preset, search, role } = get();
        if (objectKey === null && preset === null) return;
        const load = ++listLoads;
        const live = epoch.start();
        // A load overtaken by a newer one changes nothing, its failure included.
        const current = () => live() && load === listLoads;
        set({ recordsLoading: true });
        try {
          const records = await api.managementRecords({
            ...(objectKey ? { object: objectKey } : {}),
            ...(preset ? { preset } : {}),
            ...(search ? { search } : {}),
            ...(role ? { role } : {}),
          });
          if (current()) set({ records, error: null, recordsLoading: false });
        } catch (failure) {
          if (current()) set({ error: errorText(failure), recordsLoading: false });
        }
      },

      setSearch(search) {
        set({ search, activeViewId: null });
        return get().loadRecords();
      },

      setRole(role) {
        set({ role, activeViewId: null });
        return get().loadRecords();
      },

      async applyView(viewId) {
        const view = get().views.find((v) => v.id === viewId);
        if (!view) return;
        set({ activeViewId: viewId, search: view.filters.search ?? "", role: view.filters.role ?? null });
        await get().loadRecords();
      },

      saveView(name, scope) {
        const { objectKey, search, role } = get();
        if (!objectKey) return Promise.resolve(false);
        return guarded(async (live) => {
          const filters = { ...(search ? { search } : {}), ...(role ? { role } : {}) };
          const { id } = await api.managementSaveView(objectKey, { name, scope, kind: "TABLE", filters });
          await loadViews(objectKey, live);
          if (live()) set({ activeViewId: id });
          return true;
        }, false);
      },

      deleteView(viewId) {
        return guarded(async (live) => {
          await api.managementDeleteView(viewId);
          if (!live()) return;
          if (get().activeViewId === viewId) set({ activeViewId: null });
          const objectKey = get().objectKey;
          if (objectKey) await loadViews(objectKey, live);
        }, undefined);
      },

      openRecord(recordId) {
        const opening = ++openings;
        const latest = () => opening === openings;
        set({ recordId, view: "record", recordLoading: true, record: null, activity: [] });
        return guarded(
          async (live) => {
            const [record, activity] = await Promise.all([
              api.managementRecord(recordId),
              api.managementActivity(recordId).catch(() => []),
            ]);
            if (live() && latest()) set({ record, activity, recordLoading: false, error: null });
          },
          undefined,
          () => {
            if (latest()) set({ recordLoading: false });
          },
        );
      },

      closeRecord() {
        openings += 1;
        set({ recordId: null, record: null, view: "records", activity: [], recordLoading: false });
      },

      createRecord: (request) =>
        guarded(async () => {
          const created = await api.managementCreateRecord(request);
          await get().loadRecords();
          return created;
        }, null),

      updateRecord: (recordId, request) =>
        guarded(async (live) => {
          await api.managementUpdateRecord(recordId, request);
          if (!live()) return true;
          if (get().recordId === recordId) await reloadRecord(recordId, live);
          else await get().loadRecords();
          return true;
        }, false),

      unlinkRecord: (recordId, linkId) =>
        guarded(async (live) => {
          await api.managementUnlink(recordId, linkId);
          if (live() && get().recordId === recordId) await reloadRecord(recordId, live);
        }, undefined),

      loadReview() {
        set({ reviewLoading: true });
        return guarded(
          async (live) => {
            const review = await api.managementReview();
            if (live()) set({ review, error: null, reviewLoading: false });
          },
          undefined,
          () => set({ reviewLoading: false }),
        );
      },

      decideReview: (itemId, decision, options = {}) =>
        guarded(async (live) => {
          const latencyMs = options.shownAt === undefined ? null : Math.max(0, context.now() - options.shownAt);
          await api.managementDecideReview(itemId, {
            decision,
            latencyMs,
            note: options.note ?? null,
            ...(options.edited ? { edited: options.edited } : {}),
          });
          if (!live()) return;
          set({ review: get().review.filter((item) => item.id !== itemId) });
          await get().loadDashboard();
        }, undefined),

      scanForIssues: () =>
        guarded(async () => {
          const { found } = await api.managementScan();
          await get().loadReview();
          return found;
        }, 0),

      setApprovalFilter: (filter) => set({ approvalFilter: filter }),

      setDirectoryTab(tab) {
        set({ directoryTab: tab, view: "directory" });
        if (tab === "people") return;
        set({ ...freshList, objectKey: "company", role: tab === "suppliers" ? "SUPPLIER" : null });
        void loadListAndViews("company");
      },

      setMoneyTab: (tab) => set({ moneyTab: tab, view: "money" }),
      openMoney: (tab) => get().setMoneyTab(tab),

      requestPage: (pageRequest) => set({ pageRequest }),

      reset() {
        epoch.bump();
        openings += 1;
        set(initialManagementState);
      },
    };
    return store;
  };
}

export const createManagementStore = managementStoreCreator(windowStoreContext);

export const useManagementStore = create<ManagementStore>()(createManagementStore);
