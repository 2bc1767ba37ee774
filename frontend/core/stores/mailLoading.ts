import { z } from "zod";
import { OfflineError } from "../api/errors.js";
import { errorText } from "../errorText.js";
import { announce } from "../notices/announce.js";
import { Mailbox, MessageSummary, type MessageDetail } from "../contract/index.js";
import { cursorAfter, hasSearchFilter, listKey, listQuery, mergeFirstPage, searchQuery } from "./mailLists.js";
import { joined, type MailMemory } from "./mailMemory.js";
import type { MailLoadingActions, MailNavigation, MailShell, MailState, MailStore } from "./mailTypes.js";
import { offlineOrganization, type StoreContext, type createEpoch } from "./storeContext.js";

const counted = (count: number) => `${count} message${count === 1 ? "" : "s"}`;
// What a move that changed the counts says once it is done: "Archived", "3 messages deleted".
const movedText = (specialUse: "ARCHIVE" | "TRASH", count: number) => {
  const done = specialUse === "ARCHIVE" ? "archived" : "deleted";
  return count === 1 ? done.charAt(0).toUpperCase() + done.slice(1) : `${counted(count)} ${done}`;
};

// The offline copies of the mailbox list and of first pages, as they must read back.
const MailboxRows = z.array(Mailbox);
const MessageRows = z.array(MessageSummary);

const PREFETCH_HEAD = 20;
const NEIGHBOURS = 3;
const NEIGHBOURS_FETCHED = 2;
export const BODY_RETRY_DELAYS = [700, 900, 1200, 1500, 2000, 2500, 3000, 4000] as const;
export const SYNC_MIN_AGE_MS = 45_000;
const EXPLICIT_CHOICE_AGE_MS = 10_000;
export const RE_REFRESH_DELAYS = [4_000, 10_000] as const;
export const NEW_MAIL_QUIET_MS = 12_000;

/** The mail screens' failure text. */
/** Why a message could not be opened, from the server's words; offline, the copy kept here lacked it. */
function openFailureText(failure: unknown): string {
  if (failure instanceof OfflineError) return "It is not in the offline copy, and Zarim cannot reach the server.";
  return errorText(failure, "The server did not give it.");
}

export function mailErrorText(failure: unknown): string {
  if (failure instanceof OfflineError) return "Zarim cannot reach the server.";
  return errorText(failure, "Something went wrong.");
}

/** The open message while its detail loads: the row's fields with the body still pending. */
export function placeholderDetail(row: MessageSummary): MessageDetail {
  return {
    ...row,
    ccAddresses: [],
    bccAddresses: [],
    replyTo: null,
    messageId: null,
    bodyHtml: null,
    bodyText: null,
    attachments: [],
    remoteContentBlocked: false,
    trackersBlocked: 0,
    bodyPending: true,
    analysisState: "NOT_ANALYZED",
  };
}

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

const withFlag = (rows: MessageSummary[], ids: readonly string[], change: Partial<MessageSummary>) => {
  const chosen = new Set(ids);
  return rows.map((row) => (chosen.has(row.id) ? { ...row, ...change } : row));
};

export interface MailKit {
  context: StoreContext;
  shell: MailShell;
  navigation: MailNavigation;
  memory: MailMemory;
  epoch: ReturnType<typeof createEpoch>;
  pageStart: number;
}

type Set = (partial: Partial<MailState>) => void;

export function mailLoadingActions(set: Set, get: () => MailStore, kit: MailKit): MailLoadingActions {
  const { context, shell, navigation, memory, epoch } = kit;
  const { api, offline } = context;
  const org = () => offlineOrganization(context);
  /** Shows a mail view in this window itself, a panel window too. */
  const show = (view: "mail" | "search") => navigation.setState({ view });

  function prefetchBodiesOnce(ids: readonly string[]): void {
    const fresh = ids.filter((id) => !memory.bodiesAsked.has(id));
    if (fresh.length === 0) return;
    const asked = memory.bodiesAsked;
    fresh.forEach((id) => asked.add(id));
    api.prefetchBodies(fresh).catch(() => fresh.forEach((id) => asked.delete(id)));
  }

  function fetchMessage(emailId: string): Promise<MessageDetail> {
    const cached = memory.details.get(emailId);
    if (cached && !cached.bodyPending) return Promise.resolve(cached);
    const details = memory.details;
    return joined(memory.running, `message:${emailId}`, async () => {
      const live = epoch.start();
      const detail = await api.message(emailId);
      if (live()) details.set(emailId, detail);
      return detail;
    });
  }

  function considerNewMailNotice(key: string, answer: readonly MessageSummary[]): void {
    const first = answer[0];
    const seen = memory.newestSeen.get(key);
    if (context.now() - kit.pageStart <= NEW_MAIL_QUIET_MS || !first || !seen || first.id === seen) return;
    if (first.isRead || first.isOutbound) return;
    void shell.showNewMailNotice(first.fromName || first.fromAddress || "New message", first.subject);
  }

  const closedMessage = { selectedEmailId: null, selectedMessage: null, selectedThread: null } as const;

  /** Takes rows off the list and the ticks; closes the open message when it is among them. */
  function removeRows(ids: readonly string[]): void {
    const gone = new Set(ids);
    const state = get();
    const closing = state.selectedEmailId !== null && gone.has(state.selectedEmailId);
    set({
      messages: state.messages.filter((row) => !gone.has(row.id)),
      selectedIds: state.selectedIds.filter((id) => !gone.has(id)),
      ...(closing ? closedMessage : {}),
    });
  }

  /**
   * Takes one row out of the list as it is archived or trashed; when it was the open message, the
   * row that takes its place opens (the one before it at the end of the list), so the keys go on
   * from where the user was.
   */
  function moveOut(emailId: string): void {
    const { messages, selectedEmailId } = get();
    const at = messages.findIndex((row) => row.id === emailId);
    const next = emailId === selectedEmailId ? (messages[at + 1] ?? messages[at - 1]) : undefined;
    removeRows([emailId]);
    if (next) void actions.selectMessage(next.id);
  }

  async function loadList(key: string): Promise<void> {
    const live = epoch.start();
    const organization = org();
    const current = () => live() && memory.currentKey === key;
    const previous = memory.currentKey;
    const shown = get();
    // The same list too: a reload starts from every page on screen, not from its first page.
    if (previous !== null && shown.messages.length > 0) {
      memory.lists.set(previous, { rows: shown.messages, nextBefore: shown.nextBefore });
    }
    memory.currentKey = key;
    const remembered = memory.lists.get(key);
    if (remembered) {
      set({ messages: remembered.rows, nextBefore: remembered.nextBefore, listLoading: false, error: null });
    } else {
      set({ messages: [], nextBefore: null, listLoading: true, error: null });
      void offline.get(organization, key, MessageRows).then((rows) => {
        if (!rows?.length || !current() || !get().listLoading) return;
        memory.lists.set(key, { rows, nextBefore: cursorAfter(rows) });
        set({ messages: rows, nextBefore: cursorAfter(rows), listLoading: false });
      });
    }

    let answer: MessageSummary[];
    try {
      answer = await api.messages(listQuery(get(), get().allFolders));
    } catch (failure) {
      if (!current()) return;
      if (failure instanceof OfflineError) {
        const rows = memory.lists.get(key)?.rows ?? (await offline.get(organization, key, MessageRows)) ?? [];
        if (current()) set({ messages: rows, nextBefore: null, listLoading: false });
      } else {
        set({ error: mailErrorText(failure), listLoading: false });
      }
      return;
    }
    if (!live()) return;
    void offline.put(organization, key, answer);
    considerNewMailNotice(key, answer);
    memory.newestSeen.set(key, answer[0]?.id ?? null);
    if (!current()) return;

    const merged = mergeFirstPage(answer, get().messages);
    const nextBefore = merged.length > answer.length ? get().nextBefore : cursorAfter(answer);
    memory.lists.set(key, { rows: merged, nextBefore });
    // Another list was chosen: the open message closes unless the new list holds it.
    const open = get().selectedEmailId;
    const closing = previous !== key && open !== null && !merged.some((row) => row.id === open);
    set({ messages: merged, nextBefore, offline: false, listLoading: false, ...(closing ? closedMessage : {}) });
    prefetchBodiesOnce(answer.slice(0, PREFETCH_HEAD).map((row) => row.id));
  }

  async function bodyRetryLadder(emailId: string, still: () => boolean): Promise<void> {
    for (const delay of BODY_RETRY_DELAYS) {
      await wait(delay);
      if (!still()) return;
      let detail: MessageDetail;
      try {
        detail = await fetchMessage(emailId);
      } catch {
        break;
      }
      if (!still()) return;
      if (!detail.bodyPending) {
        set({ selectedMessage: detail });
        return;
      }
    }
    if (still()) set({ bodyStalled: true });
  }

  async function moveToSpecial(emailId: string, specialUse: "ARCHIVE" | "TRASH"): Promise<void> {
    const row = get().messages.find((message) => message.id === emailId);
    if (!row) return;
    const live = epoch.start();
    moveOut(emailId);
    try {
      const target = (await api.folders()).find((f) => f.mailboxId === row.mailboxId && f.specialUse === specialUse);
      if (!live()) return;
      if (!target) {
        await reloadWithError(`This mailbox has no ${specialUse.toLowerCase()} folder.`, live);
        return;
      }
      await api.moveMessages([emailId], target.id);
      announce(movedText(specialUse, 1));
      if (live()) await countAfterMove();
    } catch (failure) {
      await reloadWithError(mailErrorText(failure), live);
    }
  }

  /** Reads again what a move changes beside the list: the mailboxes' figures and the folders' totals. */
  async function countAfterMove(): Promise<void> {
    await Promise.all([actions.refreshMailboxStats(), actions.reloadFolders()]);
  }

  /** Loads the list again after a move that did not happen, then names why (a list load clears `error`). */
  async function reloadWithError(error: string, live: () => boolean): Promise<void> {
    if (!live()) return;
    await actions.loadMessages();
    if (live()) set({ error });
  }

  function setFlag(emailId: string, field: "isRead" | "isStarred"): void {
    const row = get().messages.find((message) => message.id === emailId);
    if (!row) return;
    const value = !row[field];
    set({ messages: withFlag(get().messages, [emailId], { [field]: value }) });
    if (field === "isRead") announce(value ? "Marked read" : "Marked unread");
    const sent = field === "isRead" ? api.setRead([emailId], value) : api.setStarred([emailId], value);
    sent.catch(() => {});
  }

  function setFlagOnTicked(field: "isRead" | "isStarred", value: boolean): void {
    const ids = get().selectedIds;
    if (ids.length === 0) return;
    set({ messages: withFlag(get().messages, ids, { [field]: value }), selectedIds: [] });
    if (field === "isRead") announce(`${counted(ids.length)} marked ${value ? "read" : "unread"}`);
    const sent = field === "isRead" ? api.setRead(ids, value) : api.setStarred(ids, value);
    sent.catch(() => {});
  }

  const actions: MailLoadingActions = {
    async loadMailboxes() {
      const live = epoch.start();
      const organization = org();
      const first = get().messages.length === 0;
      const unifiedKey = listKey({ ...get(), unified: true });
      if (first) {
        const [boxes, rows] = await Promise.all([
          offline.get(organization, "mailboxes", MailboxRows),
          offline.get(organization, unifiedKey, MessageRows),
        ]);
        if (!live()) return;
        if (boxes?.length) set({ mailboxes: boxes, mailboxesLoaded: true, unified: true });
        if (rows?.length) {
          memory.lists.set(unifiedKey, { rows, nextBefore: cursorAfter(rows) });
          set({ messages: rows, listLoading: false });
        } else {
          set({ listLoading: true });
        }
      }

      let answer;
      try {
        answer = await api.mailBootstrap({ limit: 60 });
      } catch (failure) {
        if (!live()) return;
        if (failure instanceof OfflineError) {
          const boxes = await offline.get(organization, "mailboxes", MailboxRows);
          if (live()) set({ mailboxes: boxes ?? [], mailboxesLoaded: true, offline: true, listLoading: false });
        } else {
          set({ mailboxesLoaded: true, error: mailErrorText(failure), listLoading: false });
        }
        return;
      }
      if (!live()) return;
      const mailboxes = answer.mailboxes ?? [];
      void offline.put(organization, "mailboxes", mailboxes);
      if (!first) {
        const folders = answer.folders?.length ? answer.folders : get().allFolders;
        set({ mailboxes, mailboxesLoaded: true, offline: false, allFolders: folders });
        return;
      }
      const rows = answer.messages ?? [];
      memory.newestSeen.set(unifiedKey, rows[0]?.id ?? null);
      memory.lists.set(unifiedKey, { rows, nextBefore: cursorAfter(rows) });
      memory.currentKey = unifiedKey;
      void offline.put(organization, unifiedKey, rows);
      set({
        mailboxes,
        mailboxesLoaded: true,
        offline: false,
        unified: true,
        activeMailboxId: null,
        activeFolderId: null,
        allFolders: answer.folders ?? [],
        messages: rows,
        nextBefore: cursorAfter(rows),
        listLoading: false,
      });
      prefetchBodiesOnce(rows.slice(0, PREFETCH_HEAD).map((row) => row.id));
    },

    refreshMailboxStats() {
      return joined(memory.running, "stats", async () => {
        const live = epoch.start();
        const mailboxes = await api.mailboxStats().catch(() => null);
        if (mailboxes && live()) set({ mailboxes });
      });
    },

    async reloadFolders() {
      const live = epoch.start();
      const all = await api.folders().catch(() => null);
      if (!all || !live()) return;
      const { activeMailboxId, activeFolderId, folders } = get();
      const own = activeMailboxId ? all.filter((folder) => folder.mailboxId === activeMailboxId) : folders;
      set({ allFolders: all, folders: own });
      if (activeMailboxId && activeFolderId && !own.some((folder) => folder.id === activeFolderId)) {
        const inbox = own.find((folder) => folder.specialUse === "INBOX")?.id ?? null;
        set({ activeFolderId: inbox });
        await actions.loadMessages();
      }
    },

    async selectAllInboxes() {
      // An inbox opens whole: a filter chosen for another list does not follow it.
      set({ unified: true, activeMailboxId: null, activeFolderId: null, activeSpecialUse: null, folders: [], listFilter: "all" });
      show("mail");
      await actions.loadMessages();
      await actions.sendAndReceive({ minAgeMs: EXPLICIT_CHOICE_AGE_MS }).catch(() => {});
    },

    async selectSpecial(specialUse) {
      set({ activeFolderId: null, activeSpecialUse: specialUse });
      show("mail");
      await actions.loadMessages();
    },

    async selectMailbox(mailboxId) {
      const live = epoch.start();
      const folders = get().allFolders.filter((folder) => folder.mailboxId === mailboxId);
      const inboxOf = (list: typeof folders) => list.find((folder) => folder.specialUse === "INBOX")?.id ?? null;
      set({
        folders,
        activeFolderId: inboxOf(folders),
        unified: false,
        activeMailboxId: mailboxId,
        activeSpecialUse: null,
        listFilter: "all",
      });
      show("mail");
      const background =
        folders.length > 0
          ? Promise.resolve(null)
          : api.folders().then(
              (all) => {
                if (!live()) return null;
                const own = all.filter((folder) => folder.mailboxId === mailboxId);
                const inbox = inboxOf(own);
                if (get().activeMailboxId === mailboxId) set({ allFolders: all, folders: own, activeFolderId: inbox });
                else set({ allFolders: all });
                return inbox;
              },
              () => null,
            );
      await actions.loadMessages();
      void actions.sendAndReceive({ mailboxId, minAgeMs: EXPLICIT_CHOICE_AGE_MS }).catch(() => {});
      const inbox = await background;
      const state = get();
      if (inbox && live() && state.activeMailboxId === mailboxId && state.activeFolderId === inbox) await actions.loadMessages();
    },

    async selectFolder(folderId) {
      set({ activeFolderId: folderId, activeSpecialUse: null, unified: false });
      show("mail");
      await actions.loadMessages();
      const mailboxId = get().activeMailboxId;
      if (mailboxId) await actions.sendAndReceive({ mailboxId, minAgeMs: EXPLICIT_CHOICE_AGE_MS }).catch(() => {});
    },

    loadMessages() {
      const key = listKey(get());
      return joined(memory.running, `list:${key}`, () => loadList(key));
    },

    async loadMore() {
      const { nextBefore, loadingMore } = get();
      if (nextBefore === null || loadingMore) return;
      const live = epoch.start();
      const key = listKey(get());
      const current = () => live() && memory.currentKey === key && listKey(get()) === key;
      set({ loadingMore: true });
      try {
        const page = await api.messages({ ...listQuery(get(), get().allFolders), before: nextBefore });
        if (!current()) return;
        const held = new Set(get().messages.map((row) => row.id));
        set({ messages: [...get().messages, ...page.filter((row) => !held.has(row.id))], nextBefore: cursorAfter(page) });
      } catch {
        if (current()) set({ nextBefore: null });
      } finally {
        if (live()) set({ loadingMore: false });
      }
    },

    async runSearch(query, filters) {
      const chosen = filters ?? get().searchFilters;
      const searching = query !== "" || hasSearchFilter(chosen);
      set({ searchQuery: query, searchFilters: chosen, listLoading: true });
      show(searching ? "search" : "mail");
      if (!searching) {
        await actions.loadMessages();
        return;
      }
      memory.currentKey = null;
      const live = epoch.start();
      const search = ++memory.searches;
      const newest = () => live() && memory.searches === search && navigation.getState().view === "search";
      try {
        const rows = await api.messages(searchQuery(query, chosen));
        if (newest()) set({ messages: rows, nextBefore: null });
      } catch (failure) {
        if (newest()) set({ error: mailErrorText(failure) });
      } finally {
        if (newest()) set({ listLoading: false });
      }
    },

    refresh() {
      return joined(memory.running, "refresh", async () => {
        const inMail = navigation.getState().view === "mail";
        await Promise.all([actions.refreshMailboxStats(), inMail ? actions.loadMessages() : undefined]);
      });
    },

    async sendAndReceive(options = {}) {
      const { mailboxId, minAgeMs = SYNC_MIN_AGE_MS, force = false } = options;
      const candidates = get().mailboxes.filter(
        (mailbox) =>
          (mailbox.state === "ACTIVE" || mailbox.state === "CONNECTING") &&
          (mailbox.level ?? "NONE") !== "NONE" &&
          (mailboxId === undefined || mailbox.id === mailboxId),
      );
      const now = context.now();
      const lastSync = memory.lastSyncAt;
      const due = candidates.filter((mailbox) => force || now - (lastSync.get(mailbox.id) ?? -Infinity) > minAgeMs);
      if (due.length === 0) return;
      due.forEach((mailbox) => lastSync.set(mailbox.id, now));
      const live = epoch.start();
      set({ syncing: true });
      try {
        const answers = await Promise.all(
          due.map((mailbox) => api.syncMailbox(mailbox.id).catch(() => ({ started: false }))),
        );
        if (!live()) return;
        await actions.refresh();
        if (answers.some((answer) => !answer.started)) {
          for (const delay of RE_REFRESH_DELAYS) {
            setTimeout(() => {
              if (live()) actions.refresh().catch(() => {});
            }, delay);
          }
        }
      } finally {
        if (live()) set({ syncing: false });
      }
    },

    async syncNow(mailboxIds) {
      const answers = await Promise.allSettled(mailboxIds.map((mailboxId) => api.syncMailbox(mailboxId)));
      await actions.refresh();
      const refused = answers.find((answer) => answer.status === "rejected");
      if (refused) throw refused.reason;
    },

    async assignThread(threadId, membershipId) {
      await api.assignThread(threadId, membershipId);
      await actions.refresh();
    },

    async selectMessage(emailId) {
      if (!memory.remoteSelection) shell.postPanelMessage({ kind: "selection", emailId });
      const live = epoch.start();
      const opening = ++memory.openings;
      const still = () => live() && memory.openings === opening && get().selectedEmailId === emailId;
      const row = get().messages.find((message) => message.id === emailId);
      const cached = memory.details.get(emailId);
      set({
        selectedEmailId: emailId,
        selectedThread: null,
        bodyStalled: false,
        selectedMessage: cached ?? (row ? placeholderDetail(row) : null),
        detailLoading: !cached,
        openFailure: null,
      });
      if (row && !row.isRead) {
        set({ messages: withFlag(get().messages, [emailId], { isRead: true }) });
        api.setRead([emailId], true).catch(() => {});
      }

      let detail: MessageDetail;
      try {
        detail = await fetchMessage(emailId);
      } catch (failure) {
        if (still()) set({ error: mailErrorText(failure), openFailure: { emailId, text: openFailureText(failure) }, detailLoading: false });
        return;
      }
      if (!still()) return;
      set({ selectedMessage: detail, detailLoading: false });
      if (detail.bodyPending) void bodyRetryLadder(emailId, still);

      const list = get().messages;
      const index = list.findIndex((message) => message.id === emailId);
      const neighbours = index < 0 ? [] : list.slice(index + 1, index + 1 + NEIGHBOURS).map((message) => message.id);
      if (neighbours.length > 0) {
        api.prefetchBodies(neighbours).catch(() => {});
        neighbours.slice(0, NEIGHBOURS_FETCHED).forEach((id) => fetchMessage(id).catch(() => {}));
      }
      if (detail.threadId) {
        const thread = await api.thread(detail.threadId).catch(() => null);
        if (still()) set({ selectedThread: thread });
      }
      if (still()) set({ detailLoading: false });
    },

    async reloadMessage(emailId) {
      memory.details.delete(emailId);
      await actions.selectMessage(emailId);
    },

    async applyRemoteSelection(emailId) {
      if (emailId === get().selectedEmailId) return;
      if (!emailId) {
        set(closedMessage);
        return;
      }
      memory.remoteSelection = true;
      const opened = actions.selectMessage(emailId);
      memory.remoteSelection = false;
      await opened.catch(() => {});
    },

    async prefetchMessage(emailId) {
      await fetchMessage(emailId).catch(() => {});
    },

    async selectNext(step) {
      const { messages, selectedEmailId } = get();
      if (messages.length === 0) return;
      const index = messages.findIndex((message) => message.id === selectedEmailId);
      const target = messages[Math.min(Math.max(index + step, 0), messages.length - 1)];
      if (target && target.id !== selectedEmailId) await actions.selectMessage(target.id);
    },

    toggleRead: (emailId) => setFlag(emailId, "isRead"),
    toggleStar: (emailId) => setFlag(emailId, "isStarred"),
    bulkRead: (read) => setFlagOnTicked("isRead", read),
    bulkStar: (starred) => setFlagOnTicked("isStarred", starred),

    async moveTo(emailIds, folderId) {
      if (emailIds.length === 0) return;
      const live = epoch.start();
      removeRows(emailIds);
      try {
        await api.moveMessages(emailIds, folderId);
        if (live()) await countAfterMove();
      } catch (failure) {
        await reloadWithError(mailErrorText(failure), live);
      }
    },

    archive: (emailId) => moveToSpecial(emailId, "ARCHIVE"),
    trash: (emailId) => moveToSpecial(emailId, "TRASH"),

    async bulkMoveToSpecial(specialUse) {
      const ticked = new Set(get().selectedIds);
      if (ticked.size === 0) return;
      const rows = get().messages.filter((row) => ticked.has(row.id));
      const live = epoch.start();
      removeRows([...ticked]);
      try {
        const folders = await api.folders();
        const byMailbox = new Map<string, MessageSummary[]>();
        for (const row of rows) byMailbox.set(row.mailboxId, [...(byMailbox.get(row.mailboxId) ?? []), row]);
        let missing = 0;
        const moves: Promise<unknown>[] = [];
        for (const [mailboxId, group] of byMailbox) {
          const target = folders.find((folder) => folder.mailboxId === mailboxId && folder.specialUse === specialUse);
          if (target) moves.push(api.moveMessages(group.map((row) => row.id), target.id));
          else missing += group.length;
        }
        await Promise.all(moves);
        if (!live()) return;
        if (missing > 0) {
          const kind = specialUse.toLowerCase();
          await reloadWithError(`${missing} message${missing === 1 ? "" : "s"} had no ${kind} folder to move to.`, live);
        } else {
          announce(movedText(specialUse, rows.length));
          await countAfterMove();
        }
      } catch (failure) {
        await reloadWithError(mailErrorText(failure), live);
      }
    },
  };
  return actions;
}
