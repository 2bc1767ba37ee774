import type { StoreApi } from "zustand";
import type { Folder, FolderSpecialUse, Mailbox, MessageDetail, MessageSummary, SendAttachment, Thread } from "../contract/index.js";
import type { PanelMessage } from "../windows/index.js";
import type { NavigationState } from "./navigationStore.js";

/** What the compose dialog opens with; every field optional. */
export interface ComposePrefill {
  mailboxId?: string;
  to?: string[];
  cc?: string[];
  bcc?: string[];
  subject?: string;
  bodyText?: string;
  attachments?: SendAttachment[];
  inReplyToEmailId?: string;
}

/** A queued message during its undo window. */
export interface PendingSend {
  outboxId: string;
  /** Milliseconds since the epoch at which the undo window ends. */
  expiresAt: number;
  prefill: ComposePrefill;
}

export interface SearchFilters {
  hasAttachment?: boolean;
  unread?: boolean;
  starred?: boolean;
  from?: string;
  to?: string;
  attachmentName?: string;
  /** Calendar dates, year-month-day. */
  since?: string;
  until?: string;
}

export type ListFilter = "all" | "unread" | "starred";

/** The part of the mail state that picks the message list. */
export interface ListChoice {
  unified: boolean;
  activeMailboxId: string | null;
  activeFolderId: string | null;
  activeSpecialUse: FolderSpecialUse | null;
  listFilter: ListFilter;
}

export interface MailState {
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
  /** Why the message opened last could not be: it is no longer on the server, not shared any more, or not in the offline copy. */
  openFailure: { emailId: string; text: string } | null;
  bodyStalled: boolean;
  connectDialogOpen: boolean;
  composeOpen: boolean;
  composePrefill: ComposePrefill | null;
  searchQuery: string;
  searchFilters: SearchFilters;
  searchFocused: boolean;
  offline: boolean;
  error: string | null;
  syncing: boolean;
  selectedIds: string[];
  pendingSend: PendingSend | null;
}

export interface MailActions {
  setRailOpen(open: boolean): void;
  setListFilter(filter: ListFilter): Promise<void>;
  openConnectDialog(open: boolean): void;
  openCompose(prefill?: ComposePrefill): void;
  closeCompose(): void;
  setPendingSend(pending: PendingSend): void;
  clearPendingSend(): void;
  undoSend(): Promise<void>;
  setSearchFocus(focused: boolean): void;
  toggleSelected(emailId: string): void;
  selectVisible(select: boolean): void;
  clearSelection(): void;
  /** Back to the initial state but for the rail, with every page memory emptied. */
  reset(): void;
}

export type MailStore = MailState & MailActions & MailLoadingActions;

export interface MailLoadingActions {
  loadMailboxes(): Promise<void>;
  refreshMailboxStats(): Promise<void>;
  /** Reads the folders again, after a folder was made, renamed or deleted on the mail server. */
  reloadFolders(): Promise<void>;
  selectAllInboxes(): Promise<void>;
  selectSpecial(specialUse: FolderSpecialUse): Promise<void>;
  selectMailbox(mailboxId: string): Promise<void>;
  selectFolder(folderId: string): Promise<void>;
  loadMessages(): Promise<void>;
  loadMore(): Promise<void>;
  runSearch(query: string, filters?: SearchFilters): Promise<void>;
  refresh(): Promise<void>;
  sendAndReceive(options?: { mailboxId?: string; minAgeMs?: number; force?: boolean }): Promise<void>;
  /** Asks the server to sync each mailbox now, whatever its state, then refreshes; the first refusal reaches the caller. */
  syncNow(mailboxIds: readonly string[]): Promise<void>;
  /** Hands the conversation to a member, or to nobody; passes a failure to the caller. */
  assignThread(threadId: string, membershipId: string | null): Promise<void>;
  selectMessage(emailId: string): Promise<void>;
  /** Opens the message again from the server, past the detail kept for it. */
  reloadMessage(emailId: string): Promise<void>;
  applyRemoteSelection(emailId: string | null): Promise<void>;
  prefetchMessage(emailId: string): Promise<void>;
  selectNext(step: 1 | -1): Promise<void>;
  toggleRead(emailId: string): void;
  toggleStar(emailId: string): void;
  bulkRead(read: boolean): void;
  bulkStar(starred: boolean): void;
  moveTo(emailIds: string[], folderId: string): Promise<void>;
  archive(emailId: string): Promise<void>;
  trash(emailId: string): Promise<void>;
  bulkMoveToSpecial(specialUse: "ARCHIVE" | "TRASH"): Promise<void>;
}

/** What the mail store reaches of the window it runs in. */
export interface MailShell {
  postPanelMessage(message: PanelMessage): void;
  showNewMailNotice(sender: string, subject: string): Promise<void>;
  /** Shows a notice in the window, whatever screen is in front. */
  notify(message: string): void;
}

/** The window's navigation, which the mail lists switch to the mail or search view. */
export type MailNavigation = Pick<StoreApi<NavigationState>, "getState" | "setState">;
