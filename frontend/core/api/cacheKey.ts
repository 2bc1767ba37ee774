import { secureDelete, secureRead, secureWrite } from "../desktop/secureEntries.js";

// The key the offline copies are sealed with: 256 random bits, kept in the secure store (the host's
// credential store on the desktop, the page's session storage in a browser), made on first use.

export const CACHE_KEY_ENTRY = "pelu.cache.key";

/** Where the raw key is kept, as Base64 text. */
export interface KeyStore {
  read(): Promise<string | null>;
  write(text: string): Promise<void>;
  remove(): Promise<void>;
}

export const secureKeyStore: KeyStore = {
  read: () => secureRead(CACHE_KEY_ENTRY),
  write: (text) => secureWrite(CACHE_KEY_ENTRY, text),
  remove: () => secureDelete(CACHE_KEY_ENTRY),
};

/** A key store held in memory, for tools and tests that have no secure store. */
export function memoryKeyStore(): KeyStore & { text: string | null } {
  const store = {
    text: null as string | null,
    read: async () => store.text,
    write: async (text: string) => {
      store.text = text;
    },
    remove: async () => {
      store.text = null;
    },
  };
  return store;
}

const KEY_BYTES = 32;

const toBase64 = (bytes: Uint8Array) => btoa(String.fromCharCode(...bytes));

function fromBase64(text: string): Uint8Array<ArrayBuffer> | null {
  try {
    const bytes = Uint8Array.from(atob(text), (char) => char.charCodeAt(0));
    return bytes.length === KEY_BYTES ? bytes : null;
  } catch {
    return null;
  }
}

const importKey = (raw: Uint8Array<ArrayBuffer>) => crypto.subtle.importKey("raw", raw, "AES-GCM", false, ["encrypt", "decrypt"]);

/**
 * The stored key, or a new one when none is stored (or what is stored is not a key). After writing a
 * new key it is read back, so two windows starting together settle on the one that was kept.
 */
export async function loadCacheKey(store: KeyStore): Promise<CryptoKey> {
  const stored = await store.read();
  const existing = stored === null ? null : fromBase64(stored);
  if (existing) return importKey(existing);
  await store.write(toBase64(crypto.getRandomValues(new Uint8Array(KEY_BYTES))));
  const kept = fromBase64((await store.read()) ?? "");
  if (!kept) throw new Error("the cache key was not kept");
  return importKey(kept);
}
