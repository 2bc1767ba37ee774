import { readIsoDate, type Folder, type MessageQuery, type MessageSummary } from "../contract/index.js";
import type { ListChoice, SearchFilters } from "./mailTypes.js";

export const PAGE_SIZE = 60;

/** The name of the message list a choice shows: its memory, offline copy and notice identity. */
export function listKey(choice: ListChoice): string {
  if (choice.unified) return `messages:unified:${choice.activeSpecialUse ?? "inbox"}:${choice.listFilter}`;
  const place = choice.activeSpecialUse ?? choice.activeFolderId ?? "all";
  return `messages:${choice.activeMailboxId ?? "none"}:${place}:${choice.listFilter}`;
}

/**
 * The `messages` query of the first page of a list; `allFolders` tells the active folder's use.
 * The page size goes last, after the fields given.
 */
export function listQuery(choice: ListChoice, allFolders: readonly Folder[]): MessageQuery {
  const query: MessageQuery = {};
  if (choice.unified) query.specialUse = "INBOX";
  if (choice.activeSpecialUse) query.specialUse = choice.activeSpecialUse;
  const activeFolder = allFolders.find((folder) => folder.id === choice.activeFolderId);
  const inbound = choice.unified || activeFolder?.specialUse === "INBOX" || choice.activeFolderId === null;
  if (!choice.activeSpecialUse && inbound) query.direction = "incoming";
  if (choice.activeMailboxId) query.mailboxId = choice.activeMailboxId;
  if (choice.activeFolderId && !choice.activeSpecialUse) query.folderId = choice.activeFolderId;
  if (choice.listFilter === "unread") query.unreadOnly = true;
  if (choice.listFilter === "starred") query.starredOnly = true;
  query.limit = PAGE_SIZE;
  return query;
}

/**
 * How many messages the chosen list holds on the server, by its folders' counts: all of them, or
 * the unread ones under the unread filter. Null when the folders cannot tell (the starred filter, a
 * folder not known).
 */
export function listTotal(choice: ListChoice, allFolders: readonly Folder[]): number | null {
  if (choice.listFilter === "starred") return null;
  const use = choice.activeSpecialUse ?? (choice.unified ? "INBOX" : null);
  const folders =
    use === null
      ? allFolders.filter((folder) => folder.id === choice.activeFolderId)
      : allFolders.filter((folder) => folder.specialUse === use && (choice.unified || folder.mailboxId === choice.activeMailboxId));
  if (folders.length === 0) return null;
  return folders.reduce((sum, folder) => sum + (choice.listFilter === "unread" ? folder.unreadCount : folder.totalCount), 0);
}

/** The paging cursor after a page: the last row's `sentAt`, or null when the page was short. */
export function cursorAfter(page: readonly MessageSummary[]): string | null {
  return page.length < PAGE_SIZE ? null : (page.at(-1)?.sentAt ?? null);
}

/**
 * A new first page and the rows on screen: rows the answer does not hold that are older than
 * its last row stay behind it, so pages loaded before survive a reload.
 */
export function mergeFirstPage(answer: readonly MessageSummary[], shown: readonly MessageSummary[]): MessageSummary[] {
  const last = answer.at(-1);
  if (!last) return [];
  const held = new Set(answer.map((row) => row.id));
  const lastAt = Date.parse(last.sentAt);
  return [...answer, ...shown.filter((row) => !held.has(row.id) && Date.parse(row.sentAt) < lastAt)];
}

const blank = (text: string | undefined) => text === undefined || text.trim() === "";

export function hasSearchFilter(filters: SearchFilters): boolean {
  return (
    filters.hasAttachment === true ||
    filters.unread === true ||
    filters.starred === true ||
    !blank(filters.from) ||
    !blank(filters.to) ||
    !blank(filters.attachmentName) ||
    !blank(filters.since) ||
    !blank(filters.until)
  );
}

/** A calendar date at a local time of day, as a wire timestamp; undefined for a day that does not exist. */
function localMoment(date: string, hours: number, minutes: number, seconds: number): string | undefined {
  const day = readIsoDate(date);
  day?.setHours(hours, minutes, seconds);
  return day?.toISOString();
}

/** The `messages` query of a search; the page size goes last, after the fields given. */
export function searchQuery(query: string, filters: SearchFilters): MessageQuery {
  const request: MessageQuery = {};
  if (query) request.search = query;
  if (filters.hasAttachment) request.hasAttachment = true;
  if (filters.unread) request.unreadOnly = true;
  if (filters.starred) request.starredOnly = true;
  if (!blank(filters.from)) request.from = filters.from;
  if (!blank(filters.to)) request.to = filters.to;
  if (!blank(filters.attachmentName)) request.attachmentName = filters.attachmentName;
  const since = filters.since && localMoment(filters.since, 0, 0, 0);
  if (since) request.since = since;
  const until = filters.until && localMoment(filters.until, 23, 59, 59);
  if (until) request.until = until;
  request.limit = PAGE_SIZE;
  return request;
}
