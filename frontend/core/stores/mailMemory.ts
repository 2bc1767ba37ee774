import type { MessageDetail, MessageSummary } from "../contract/index.js";

/** A list as last shown: every loaded page and the cursor of its next page. */
export interface RememberedList {
  rows: MessageSummary[];
  nextBefore: string | null;
}

/** What one window's mail store remembers for the page; never persisted. */
export interface MailMemory {
  lists: Map<string, RememberedList>;
  /** The key of the list last loaded; null after a search. */
  currentKey: string | null;
  /** Work in progress that a second caller joins, by name. */
  running: Map<string, Promise<unknown>>;
  details: Map<string, MessageDetail>;
  bodiesAsked: Set<string>;
  /** List key to the id of the newest row of that list's last first page. */
  newestSeen: Map<string, string | null>;
  /** Mailbox id to when send and receive last asked it to sync. */
  lastSyncAt: Map<string, number>;
  /** Counts the openings of a message, so that an older opening's steps stop. */
  openings: number;
  /** Counts the searches, so that only the newest one's answer shows. */
  searches: number;
  /** Set while a selection from another window is applied. */
  remoteSelection: boolean;
}

export function emptyMailMemory(): MailMemory {
  return {
    lists: new Map(),
    currentKey: null,
    running: new Map(),
    details: new Map(),
    bodiesAsked: new Set(),
    newestSeen: new Map(),
    lastSyncAt: new Map(),
    openings: 0,
    searches: 0,
    remoteSelection: false,
  };
}

/** Runs `start` unless work of that name is running, in which case the running work is answered. */
export function joined<T>(running: Map<string, Promise<unknown>>, name: string, start: () => Promise<T>): Promise<T> {
  const current = running.get(name);
  if (current) return current as Promise<T>;
  const work = start().finally(() => {
    if (running.get(name) === work) running.delete(name);
  });
  running.set(name, work);
  return work;
}
