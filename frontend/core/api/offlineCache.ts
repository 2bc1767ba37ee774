const DATABASE = "pelu-cache";
const STORE = "kv";

export interface OfflineCache {
  /** Stores the value's JSON text under org + ":" + key; never fails. */
  put(org: string, key: string, value: unknown): Promise<void>;
  /** The stored value, or null when missing, unreadable or on any failure. */
  get<T = unknown>(org: string, key: string): Promise<T | null>;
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

  return {
    put: (org, key, value) => write((store) => store.put(JSON.stringify(value), `${org}:${key}`)),
    clear: () => write((store) => store.clear()),
    async get<T>(org: string, key: string): Promise<T | null> {
      try {
        const store = (await db()).transaction(STORE, "readonly").objectStore(STORE);
        const text: unknown = await requestDone(store.get(`${org}:${key}`));
        return typeof text === "string" ? (JSON.parse(text) as T) : null;
      } catch {
        return null;
      }
    },
  };
}

/** The window's handle on the offline copies shared by all windows. */
export const offlineCache: OfflineCache = createOfflineCache();
