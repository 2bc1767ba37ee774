import { hostBridge, type HostBridge } from "../desktop/bridge.js";
import { secureDelete, secureRead, secureWrite } from "../desktop/secureEntries.js";

/**
 * The secure store's entries as this window last read or wrote them, so that a session read again
 * and again costs the host's credential store one read. Every write and removal goes through to
 * the store first; only what the store confirmed is remembered, and an entry whose write failed is
 * read afresh. Other windows announce the entries they change, and this window forgets them.
 * Outside the desktop shell the entries live in session storage, which needs no copy.
 */
interface Entries {
  /** The entry's text, or null for no entry. */
  known: Map<string, string | null>;
  /** Bumped whenever an entry changes, so that an answer older than the change is not kept. */
  changes: Map<string, number>;
}

// One set per host bridge: the bridge is this window's connection to its host.
const byBridge = new WeakMap<HostBridge, Entries>();

const channel = typeof BroadcastChannel === "undefined" ? null : new BroadcastChannel("pelu.secure-entries");
channel?.addEventListener("message", (event: MessageEvent<unknown>) => {
  const entries = current();
  if (entries && typeof event.data === "string") changed(entries, event.data);
});

function current(): Entries | null {
  const bridge = hostBridge();
  if (!bridge) return null;
  let entries = byBridge.get(bridge);
  if (!entries) {
    entries = { known: new Map(), changes: new Map() };
    byBridge.set(bridge, entries);
  }
  return entries;
}

const versionOf = (entries: Entries, key: string) => entries.changes.get(key) ?? 0;

function changed(entries: Entries, key: string): number {
  const version = versionOf(entries, key) + 1;
  entries.changes.set(key, version);
  entries.known.delete(key);
  return version;
}

async function store(key: string, text: string | null, send: () => Promise<void>): Promise<void> {
  const entries = current();
  if (!entries) return send();
  const version = changed(entries, key);
  await send();
  if (versionOf(entries, key) === version) entries.known.set(key, text);
  channel?.postMessage(key);
}

export async function readEntry(key: string): Promise<string | null> {
  const entries = current();
  if (!entries) return secureRead(key);
  const known = entries.known.get(key);
  if (known !== undefined) return known;
  const version = versionOf(entries, key);
  const text = await secureRead(key);
  if (versionOf(entries, key) === version) entries.known.set(key, text);
  return text;
}

export const writeEntry = (key: string, value: string) => store(key, value, () => secureWrite(key, value));

export async function deleteEntry(key: string): Promise<void> {
  // An entry this window has seen absent, and no window has changed since, needs no removal.
  if (current()?.known.get(key) === null) return;
  await store(key, null, () => secureDelete(key));
}
