import type { FolderSpecialUse, SendAttachment } from "../contract/index.js";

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

export interface SettingsTarget {
  page: string;
  detail: string | null;
}
