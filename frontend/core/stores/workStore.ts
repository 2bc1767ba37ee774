import { create, type StateCreator } from "zustand";
import { ApiError, OfflineError } from "../api/errors.js";
import { z } from "zod";
import {
  Reference,
  Suggestion,
  TodoBuckets,
  type CreateReferenceRequest,
  type CreateTodoRequest,
  type ReferenceDetail,
  type ReferenceState,
  type SplitReferenceRequest,
  type SuggestionDecision,
  type UpdateReferenceRequest,
  type UpdateTodoRequest,
} from "../contract/index.js";
import { announce } from "../notices/announce.js";
import { postPanelMessage, type PanelMessage } from "../windows/index.js";
import { createEpoch, offlineOrganization, windowStoreContext, type StoreContext } from "./storeContext.js";

export interface ReferenceFilter {
  state?: ReferenceState;
  waiting?: string;
  search?: string;
}

export interface WorkState {
  buckets: TodoBuckets | null;
  todosLoading: boolean;
  references: Reference[];
  referencesLoading: boolean;
  activeReference: ReferenceDetail | null;
  referenceLoading: boolean;
  suggestions: Suggestion[];
  suggestionsLoading: boolean;
  loadError: string | null;
}

export interface NewTodo {
  title: string;
  referenceId?: string;
  mailboxId?: string;
  sourceEmailId?: string;
  dueAt?: string;
}

export interface WorkActions {
  loadMyWork(): Promise<void>;
  /**
   * Shows the references the filter picks ({} for all of them); without a filter, loads again
   * under the filter of the list shown, as a write or a retry does.
   */
  loadReferences(filter?: ReferenceFilter): Promise<void>;
  /** Passes a failure to the caller. */
  openReference(referenceId: string): Promise<void>;
  closeReference(): void;
  /** Passes a failure to the caller; the open record and the list show the change. */
  updateReference(referenceId: string, changes: UpdateReferenceRequest): Promise<void>;
  /** Passes a failure to the caller. */
  addReferenceCode(referenceId: string, value: string): Promise<void>;
  /** Passes a failure to the caller. */
  removeReferenceCode(referenceId: string, externalId: string): Promise<void>;
  /** Passes a failure to the caller. */
  pinReferenceFile(referenceId: string, attachmentId: string, pinned: boolean): Promise<void>;
  /** Passes a failure to the caller; the record closes if it was open. */
  deleteReference(referenceId: string): Promise<void>;
  /** Passes a failure to the caller; answers the new reference's id once the list holds it. */
  createReference(request: CreateReferenceRequest): Promise<string>;
  /**
   * Merges each source into the target in turn and answers the merges' ids; the first refusal
   * stops there and reaches the caller. A source that was open closes.
   */
  mergeReferences(sourceIds: readonly string[], targetId: string): Promise<string[]>;
  /** Passes a failure to the caller. */
  undoMerge(mergeId: string): Promise<void>;
  /** Passes a failure to the caller; answers the new reference's id once the list holds it. */
  splitReference(referenceId: string, request: SplitReferenceRequest): Promise<string>;
  loadSuggestions(): Promise<void>;
  /** Passes a failure to the caller; the suggestion is not put back. */
  decideSuggestion(
    suggestionId: string,
    decision: Exclude<SuggestionDecision, "SNOOZE">,
    shownAt: number,
    reason?: string,
    edits?: unknown,
  ): Promise<void>;
  bulkDecide(suggestionIds: string[], decision: SuggestionDecision): Promise<void>;
  createTodo(todo: NewTodo): Promise<void>;
  updateTodo(todoId: string, changes: UpdateTodoRequest): Promise<void>;
  /** Passes a failure to the caller. */
  claimTodo(todoId: string): Promise<void>;
  deleteTodo(todoId: string): Promise<void>;
  reset(): void;
}

export type WorkStore = WorkState & WorkActions;

// The offline copies' schemas, one each, so that a copy this window read is not checked again.
const ReferenceRows = z.array(Reference);
const SuggestionRows = z.array(Suggestion);

export const initialWorkState: WorkState = {
  buckets: null,
  todosLoading: false,
  references: [],
  referencesLoading: false,
  activeReference: null,
  referenceLoading: false,
  suggestions: [],
  suggestionsLoading: false,
  loadError: null,
};

export const emptyBuckets = (): TodoBuckets => ({ overdue: [], today: [], waiting: [], upcoming: [], noDate: [] });

export function workErrorText(failure: unknown): string {
  if (failure instanceof OfflineError) return "Zarim cannot reach the server. This may be out of date.";
  if (failure instanceof ApiError) return failure.message;
  return "That did not load. It may be out of date.";
}

// Screens send the waiting switch as "true" or "false"; only "true" narrows the list.
const isEmptyFilter = (filter: ReferenceFilter) => !filter.state && filter.waiting !== "true" && !filter.search;

export function workStoreCreator(
  context: StoreContext,
  post: (message: PanelMessage) => void = postPanelMessage,
): StateCreator<WorkStore> {
  return (set, get) => {
    const epoch = createEpoch(context);
    const { api, offline } = context;
    // Only the newest opening of a reference and the newest references load are shown.
    let openings = 0;
    let referenceLoads = 0;
    // A write reloads the list the screen asked for last, not the whole list under its filter chips.
    let lastFilter: ReferenceFilter = {};
    // Suggestions decided here: a decision is final on screen, so an answer to a load that started
    // before it never brings one back. One whose decision fails is released.
    const decided = new Set<string>();
    const undecided = (suggestions: Suggestion[]) => suggestions.filter((s) => !decided.has(s.id));
    const decideAway = async <T,>(ids: readonly string[], write: () => Promise<T>): Promise<T> => {
      for (const id of ids) decided.add(id);
      set({ suggestions: undecided(get().suggestions) });
      post({ kind: "work-changed" });
      try {
        return await write();
      } catch (failure) {
        for (const id of ids) decided.delete(id);
        throw failure;
      }
    };

    /**
     * The offline copy first (when it reads as the schema says), then the server's answer, which
     * becomes the new copy. Where the store already shows an answer (`shown`), the copy is not read
     * again: it would only put an older answer back until the server's comes.
     */
    async function cacheFirst<T>(key: string, schema: z.ZodType<T>, load: () => Promise<T>, apply: (value: T) => void, shown = false): Promise<boolean> {
      const live = epoch.start();
      const organization = offlineOrganization(context);
      const copy = shown ? null : await offline.get(organization, key, schema);
      if (!live()) return false;
      if (copy !== null) apply(copy);
      const answer = await load();
      if (!live()) return false;
      apply(answer);
      void offline.put(organization, key, answer);
      return true;
    }

    /**
     * Loads whose failure the work screens show as `loadError`. Once `newest` turns false a newer
     * load has started, and this one's answer or failure changes nothing.
     */
    async function loadShown(
      run: (live: () => boolean) => Promise<boolean>,
      onFailure: () => void,
      done: () => void,
      newest: () => boolean = () => true,
    ) {
      const started = epoch.start();
      const live = () => started() && newest();
      try {
        if ((await run(live)) && live()) set({ loadError: null });
      } catch (failure) {
        if (!live()) return;
        onFailure();
        set({ loadError: workErrorText(failure) });
      } finally {
        if (live()) done();
      }
    }

    const reloadList = () => get().loadReferences(lastFilter);

    const reopenIfShown = async (referenceId: string) => {
      if (get().activeReference?.id === referenceId) await get().openReference(referenceId);
    };

    const reloadAfterDecision = () => {
      void get().loadMyWork();
      void reloadList();
    };

    return {
      ...initialWorkState,

      loadMyWork() {
        if (!get().buckets) set({ todosLoading: true });
        return loadShown(
          () => cacheFirst("work:mywork", TodoBuckets, api.myWork, (buckets) => set({ buckets }), get().buckets !== null),
          () => {
            if (!get().buckets) set({ buckets: emptyBuckets() });
          },
          () => set({ todosLoading: false }),
        );
      },

      loadReferences(asked) {
        const filter = asked ?? lastFilter;
        lastFilter = filter;
        const load = ++referenceLoads;
        const newest = () => load === referenceLoads;
        const show = (references: Reference[]) => {
          if (newest()) set({ references });
        };
        if (get().references.length === 0) set({ referencesLoading: true });
        return loadShown(
          async (live) => {
            if (isEmptyFilter(filter)) return cacheFirst("work:references", ReferenceRows, () => api.references({}), show);
            const references = await api.references(filter);
            if (!live()) return false;
            show(references);
            return true;
          },
          () => {},
          () => set({ referencesLoading: false }),
          newest,
        );
      },

      async openReference(referenceId) {
        const live = epoch.start();
        const opening = ++openings;
        set({ referenceLoading: true });
        try {
          const detail = await api.reference(referenceId);
          if (live() && opening === openings) set({ activeReference: detail });
        } finally {
          if (live() && opening === openings) set({ referenceLoading: false });
        }
      },

      closeReference() {
        openings += 1;
        set({ activeReference: null, referenceLoading: false });
      },

      async updateReference(referenceId, changes) {
        await api.updateReference(referenceId, changes);
        await reopenIfShown(referenceId);
        void reloadList();
      },

      async addReferenceCode(referenceId, value) {
        await api.addReferenceCode(referenceId, value);
        await reopenIfShown(referenceId);
      },

      async removeReferenceCode(referenceId, externalId) {
        await api.removeReferenceCode(referenceId, externalId);
        await reopenIfShown(referenceId);
      },

      async pinReferenceFile(referenceId, attachmentId, pinned) {
        await api.pinReferenceFile(referenceId, attachmentId, pinned);
        await reopenIfShown(referenceId);
      },

      async deleteReference(referenceId) {
        await api.deleteReference(referenceId);
        if (get().activeReference?.id === referenceId) get().closeReference();
        await reloadList();
      },

      async createReference(request) {
        const { referenceId } = await api.createReference(request);
        await reloadList();
        return referenceId;
      },

      async mergeReferences(sourceIds, targetId) {
        const mergeIds: string[] = [];
        for (const sourceId of sourceIds) mergeIds.push((await api.mergeReferences(sourceId, targetId)).mergeId);
        const open = get().activeReference;
        if (open && sourceIds.includes(open.id)) get().closeReference();
        await reloadList();
        return mergeIds;
      },

      async undoMerge(mergeId) {
        await api.undoMerge(mergeId);
        await reloadList();
      },

      async splitReference(referenceId, request) {
        const { referenceId: made } = await api.splitReference(referenceId, request);
        await reloadList();
        return made;
      },

      async loadSuggestions() {
        const live = epoch.start();
        if (get().suggestions.length === 0) set({ suggestionsLoading: true });
        try {
          await cacheFirst("work:suggestions", SuggestionRows, api.suggestions, (suggestions) => set({ suggestions: undecided(suggestions) }));
        } catch {
          // The queue stays as it is.
        } finally {
          if (live()) set({ suggestionsLoading: false });
        }
      },

      async decideSuggestion(suggestionId, decision, shownAt, reason, edits) {
        const latencyMs = Math.max(0, context.now() - shownAt);
        const live = epoch.start();
        const answer = await decideAway([suggestionId], () =>
          api.decideSuggestion(suggestionId, decision, { latencyMs, reason: reason ?? null, edits: edits ?? null }),
        );
        if (!live() || decision !== "ACCEPT") return;
        reloadAfterDecision();
        if (answer?.referenceId) void api.refreshReferenceMemory(answer.referenceId);
      },

      async bulkDecide(suggestionIds, decision) {
        const live = epoch.start();
        await decideAway(suggestionIds, () => api.decideSuggestionsBatch(suggestionIds, decision));
        if (!live()) return;
        reloadAfterDecision();
        void get().loadSuggestions();
      },

      async createTodo(todo) {
        const request: CreateTodoRequest = {
          title: todo.title,
          detail: null,
          referenceId: todo.referenceId ?? null,
          mailboxId: todo.mailboxId ?? null,
          sourceEmailId: todo.sourceEmailId ?? null,
          assigneeMembershipId: null,
          dueAt: todo.dueAt ?? null,
        };
        await api.createTodo(request);
        announce("To-do added");
        await get().loadMyWork();
      },

      async updateTodo(todoId, changes) {
        await api.updateTodo(todoId, changes);
        await get().loadMyWork();
        const open = get().activeReference;
        if (open) await get().openReference(open.id);
      },

      async claimTodo(todoId) {
        await api.claimTodo(todoId);
        await get().loadMyWork();
      },

      async deleteTodo(todoId) {
        await api.deleteTodo(todoId);
        void get().loadMyWork();
      },

      reset() {
        epoch.bump();
        openings += 1;
        lastFilter = {};
        set(initialWorkState);
      },
    };
  };
}

export const createWorkStore = workStoreCreator(windowStoreContext);

export const useWorkStore = create<WorkStore>()(createWorkStore);
