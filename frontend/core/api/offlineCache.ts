import type { z } from "zod";

const DATABASE = "pelu-cache";
const STORE = "kv";
const UNREADABLE = Symbol("unreadable");

export interface OfflineCache {
  /** Stores the value's JSON text under org + ":" + key; never fails. */
  put(org: string, key: string, value: unknown): Promise<void>;
  /**
   * The stored value as the schema reads it, or null when missing, unreadable or on any
   * failure. A copy that does not pass the schema (one written by an older build, say) is
   * removed and reads as missing.
   */
  get<S extends z.ZodType>(org: string, key: string, schema: S): Promise<z.output<S> | null>;
  /** Deletes every record; never fails. */
  clear(): Promise<void>;
}

function requestDone<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transactionDone(transaction: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  });
}

function openDatabase(factory: IDBFactory | undefined): Promise<IDBDatabase> {
  if (!factory) return Promise.reject(new Error("indexed database unavailable"));
  const request = factory.open(DATABASE, 1);
  request.onupgradeneeded = () => {
    if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE);
  };
  return requestDone(request);
}

// The database is opened once per window, on first use; a failed opening stays failed.
export function createOfflineCache(factory: () => IDBFactory | undefined = () => globalThis.indexedDB): OfflineCache {
  let database: Promise<IDBDatabase> | undefined;
  const db = () => (database ??= openDatabase(factory()));

  async function write(change: (store: IDBObjectStore) => void): Promise<void> {
    try {
      const transaction = (await db()).transaction(STORE, "readwrite");
      change(transaction.objectStore(STORE));
      await transactionDone(transaction);
    } catch {
      // The copy is a convenience: a failed write leaves the stores to go on without it.
    }
  }

  // Undefined when there is no record.
  async function read(id: string): Promise<unknown> {
    const store = (await db()).transaction(STORE, "readonly").objectStore(STORE);
    const text: unknown = await requestDone(store.get(id));
    if (text === undefined) return undefined;
    try {
      return typeof text === "string" ? JSON.parse(text) : UNREADABLE;
    } catch {
      return UNREADABLE;
    }
  }

  return {
    put: (org, key, value) => write((store) => store.put(JSON.stringify(value), `${org}:${key}`)),
    clear: () => write((store) => store.clear()),
    async get<S extends z.ZodType>(org: string, key: string, schema: S): Promise<z.output<S> | null> {
      const id = `${org}:${key}`;
      let stored: unknown;
      try {
        stored = await read(id);
      } catch {
        return null;
      }
      if (stored === undefined) return null;
      const parsed = stored === UNREADABLE ? null : schema.safeParse(stored);
      if (parsed?.success) return parsed.data;
      await write((store) => store.delete(id));
      return null;
    },
  };
}

/** The window's handle on the offline copies shared by all windows. */
export const offlineCache: OfflineCache = createOfflineCache();
