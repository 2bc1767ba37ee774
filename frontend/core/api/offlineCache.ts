import type { z } from "zod";
import { fromStructuredBytes, STRUCTURED_MAGIC, toStructuredBytes } from "../storage/structuredBytes.js";
import { loadCacheKey, secureKeyStore, type KeyStore } from "./cacheKey.js";

// Copies of server answers kept on this device, so a window can start and show the last known
// state before the server answers (or without it). Every copy is the value's structured bytes,
// sealed with AES-GCM under the device's cache key and bound to its own record id; a copy that
// does not open is dropped.

const DATABASE = "pelu-cache";
const STORE = "kv";
const UNREADABLE = Symbol("unreadable");
const IV_BYTES = 12;

export interface OfflineCache {
  /** Stores the value's structured bytes, sealed, under org + ":" + key; never fails. */
  put(org: string, key: string, value: unknown): Promise<void>;
  /**
   * The stored value as the schema reads it, or null when missing, unreadable or on any
   * failure. A copy that does not open (another key, a damaged record) or does not pass the
   * schema (one written by an older build, say) is removed and reads as missing. A copy of JSON
   * text from before (plain, or sealed) is read once and stored again as structured bytes. The
   * copy this window put or read last is answered from memory.
   */
  get<S extends z.ZodType>(org: string, key: string, schema: S): Promise<z.output<S> | null>;
  /** Deletes every record and the key; never fails. */
  clear(): Promise<void>;
  /** Opens the key (making it when there is none) ahead of the first copy; never fails. */
  prepareKey(): void;
}

/** A sealed record: the nonce and the encrypted bytes (structured, or JSON text from before). */
interface Sealed {
  iv: Uint8Array<ArrayBuffer>;
  data: ArrayBuffer;
}

const isSealed = (value: unknown): value is Sealed =>
  typeof value === "object" && value !== null && (value as Sealed).iv instanceof Uint8Array && (value as Sealed).data instanceof ArrayBuffer;

const encoder = new TextEncoder();
const decoder = new TextDecoder();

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

export interface OfflineCacheOptions {
  /** Where the cache key is kept; the secure store unless told. */
  keys?: KeyStore;
}

// The database and the key are each opened once per window, on first use; a failed opening stays
// failed until `clear`, which also forgets the key.
export function createOfflineCache(
  factory: () => IDBFactory | undefined = () => globalThis.indexedDB,
  { keys = secureKeyStore }: OfflineCacheOptions = {},
): OfflineCache {
  let database: Promise<IDBDatabase> | undefined;
  let cacheKey: Promise<CryptoKey> | undefined;
  const db = () => (database ??= openDatabase(factory()));
  const key = () => (cacheKey ??= loadCacheKey(keys));

  /** False when the write failed. */
  async function write(change: (store: IDBObjectStore) => void): Promise<boolean> {
    try {
      const transaction = (await db()).transaction(STORE, "readwrite");
      change(transaction.objectStore(STORE));
      await transactionDone(transaction);
      return true;
    } catch {
      // The copy is a convenience: a failed write leaves the stores to go on without it.
      return false;
    }
  }

  async function seal(id: string, value: unknown): Promise<Sealed> {
    const bytes = toStructuredBytes(value);
    const iv = crypto.getRandomValues(new Uint8Array(IV_BYTES));
    const data = await crypto.subtle.encrypt({ name: "AES-GCM", iv, additionalData: encoder.encode(id) }, await key(), bytes);
    return { iv, data };
  }

  async function open(id: string, record: Sealed): Promise<Uint8Array | typeof UNREADABLE> {
    try {
      const plain = await crypto.subtle.decrypt({ name: "AES-GCM", iv: record.iv, additionalData: encoder.encode(id) }, await key(), record.data);
      return new Uint8Array(plain);
    } catch {
      return UNREADABLE;
    }
  }

  // Copies put under one id are written in the order they were put: sealing runs on the crypto
  // engine's threads, which can finish a later, smaller copy before an earlier one.
  const lastPut = new Map<string, Promise<boolean>>();

  /** False when the value was not stored. */
  function put(id: string, value: unknown): Promise<boolean> {
    const sealing = seal(id, value).catch(() => null);
    const before = lastPut.get(id);
    const putting = (async () => {
      const record = await sealing;
      await before;
      if (record === null) return false;
      return write((store) => store.put(record, id));
    })();
    lastPut.set(id, putting);
    void putting.finally(() => {
      if (lastPut.get(id) === putting) lastPut.delete(id);
    });
    return putting;
  }

  /** Undefined when there is no record; `outdated` tells a copy of JSON text, from before. */
  async function read(id: string): Promise<{ value: unknown; outdated: boolean } | undefined> {
    const store = (await db()).transaction(STORE, "readonly").objectStore(STORE);
    const record: unknown = await requestDone(store.get(id));
    if (record === undefined) return undefined;
    const contents = typeof record === "string" ? record : isSealed(record) ? await open(id, record) : UNREADABLE;
    if (contents === UNREADABLE) return { value: UNREADABLE, outdated: false };
    const structured = typeof contents !== "string" && contents[0] === STRUCTURED_MAGIC;
    try {
      if (structured) return { value: fromStructuredBytes(contents), outdated: false };
      return { value: JSON.parse(typeof contents === "string" ? contents : decoder.decode(contents)), outdated: true };
    } catch {
      return { value: UNREADABLE, outdated: false };
    }
  }

  // Sealing takes a turn of the crypto engine, so a read waits for the writes started before it:
  // a copy just put is the copy read.
  const pending = new Set<Promise<void>>();
  const settled = () => Promise.all(pending);
  // The copy this window put or read last under each id, with the schema it last passed: read
  // again (a workspace switched back to, say), it is not opened, decoded and checked once more.
  const recent = new Map<string, { value: unknown; schema: z.ZodType | null }>();

  function tracked(id: string, value: unknown): Promise<void> {
    const writing = put(id, value).then((stored) => {
      if (stored) recent.set(id, { value, schema: null });
    });
    pending.add(writing);
    void writing.finally(() => pending.delete(writing));
    return writing;
  }

  return {
    put: (org, key, value) => tracked(`${org}:${key}`, value),
    prepareKey: () => void key().catch(() => undefined),
    async clear() {
      recent.clear();
      await settled();
      await write((store) => store.clear());
      cacheKey = undefined;
      await keys.remove().catch(() => undefined);
    },
    async get<S extends z.ZodType>(org: string, key: string, schema: S): Promise<z.output<S> | null> {
      const id = `${org}:${key}`;
      try {
        await settled();
      } catch {
        return null;
      }
      const known = recent.get(id);
      if (known?.schema === schema) return known.value as z.output<S>;
      if (known) {
        const parsed = schema.safeParse(known.value);
        if (parsed.success) {
          recent.set(id, { value: parsed.data, schema });
          return parsed.data;
        }
      }
      let stored: Awaited<ReturnType<typeof read>>;
      try {
        stored = await read(id);
      } catch {
        return null;
      }
      if (stored === undefined) return null;
      const parsed = stored.value === UNREADABLE ? null : schema.safeParse(stored.value);
      if (parsed?.success) {
        if (stored.outdated) await put(id, stored.value);
        recent.set(id, { value: parsed.data, schema });
        return parsed.data;
      }
      recent.delete(id);
      await write((store) => store.delete(id));
      return null;
    },
  };
}

/** The window's handle on the offline copies shared by all windows. */
export const offlineCache: OfflineCache = createOfflineCache();
