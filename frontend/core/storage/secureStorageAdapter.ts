import { deleteEntry, readEntry, writeEntry } from "./secureEntryCache.js";
import { splitForStorage } from "./splitForStorage.js";

export const HEAD_PREFIX = "pelu.chunked.v1:";
export const PART_SIZE = 1000;
const READ_ATTEMPTS = 3;

/**
 * A chunked value's head: the part count and the slot that names its parts. A write puts its
 * parts in a slot other than the current value's, so they never overwrite that value in place,
 * and the head switches from one whole value to the next. The slots are few and fixed so that
 * every part a head no longer names can be found and removed.
 */
interface Head {
  count: number;
  tag: string;
}

/** What a key holds: nothing, a value, or a head whose parts cannot all be read. */
export type StoredText = { state: "absent" } | { state: "unreadable" } | { state: "text"; text: string };

const SLOTS = ["a", "b", "c", "d", "e", "f", "g", "h"];
// The untagged parts of the first layout, named by index alone.
const FAMILIES = [...SLOTS, ""];
const SWEEP_WINDOW = 64;

// Slots that writes of this window are filling: no other write of it takes or sweeps them.
const filling = new Set<string>();
const slotId = (key: string, tag: string) => `${key}\n${tag}`;

function parseHead(entry: string | null): Head | null {
  if (entry === null || !entry.startsWith(HEAD_PREFIX)) return null;
  const match = /^(\d+)(?::([0-9a-z]+))?/.exec(entry.slice(HEAD_PREFIX.length));
  const count = match ? Number(match[1]) : 0;
  return { count, tag: match?.[2] ?? "" };
}

function partKey(key: string, tag: string, index: number): string {
  return tag === "" ? `${key}.${index}` : `${key}.${tag}.${index}`;
}

function freeSlot(key: string, current: Head | null): string {
  const free = SLOTS.filter((tag) => tag !== current?.tag && !filling.has(slotId(key, tag)));
  const pick = crypto.getRandomValues(new Uint32Array(1))[0] ?? 0;
  // More writes at once than slots cannot happen with one auth client per window; share then.
  return free[pick % free.length] ?? SLOTS[pick % SLOTS.length] ?? "a";
}

async function deleteParts(key: string, head: Head): Promise<void> {
  for (let index = head.count - 1; index >= 0; index--) await deleteEntry(partKey(key, head.tag, index));
}

// Removes every part under the key that the stored head does not name, except in slots that
// a write of this window is filling: each slot from index 0 on, up to its first gap.
async function sweep(key: string): Promise<void> {
  for (const tag of FAMILIES) {
    for (let index = 0; index < SWEEP_WINDOW; index++) {
      const part = partKey(key, tag, index);
      if ((await readEntry(part)) === null) break;
      // Looked up before every removal: another writer may have switched the head meanwhile.
      const named = parseHead(await readEntry(key));
      if (filling.has(slotId(key, tag))) break;
      if (named?.tag === tag && index < named.count) index = named.count - 1;
      else await deleteEntry(part);
    }
  }
}

// The key's sweeps in turn: each begins after the one before it, so the last sees the last head.
const sweeps = new Map<string, Promise<void>>();

// The sweep runs after the write or removal has been answered, one probe at a time, so that a
// sign-in never waits on a probe of every slot and a later call waits on one probe at most.
// A sweep that fails leaves its parts to the next one.
function sweepAfter(key: string): void {
  const next = (sweeps.get(key) ?? Promise.resolve()).then(() => sweep(key)).catch(() => {});
  sweeps.set(key, next);
  void next.then(() => {
    if (sweeps.get(key) === next) sweeps.delete(key);
  });
}

/** Resolves when every sweep started so far has finished. */
export async function sweepsSettled(): Promise<void> {
  while (sweeps.size > 0) await Promise.all(sweeps.values());
}

/** Reads the parts a head names; null when one is missing. */
async function readParts(key: string, head: Head): Promise<string | null> {
  let value = "";
  for (let index = 0; index < head.count; index++) {
    const part = await readEntry(partKey(key, head.tag, index));
    if (part === null) return null;
    value += part;
  }
  return value;
}

function formatHead(head: Head): string {
  return `${HEAD_PREFIX}${head.count}:${head.tag}`;
}

/** The key's value, telling a missing key from a head whose parts cannot all be read. */
export async function readStoredText(key: string): Promise<StoredText> {
  let entry = await readEntry(key);
  for (let attempt = 1; ; attempt++) {
    if (entry === null) return { state: "absent" };
    const head = parseHead(entry);
    if (head === null) return { state: "text", text: entry };
    const value = head.count > 0 ? await readParts(key, head) : null;
    if (value !== null) return { state: "text", text: value };
    if (head.count <= 0 || attempt === READ_ATTEMPTS) return { state: "unreadable" };
    // A part went missing: read again when another writer has switched the head meanwhile.
    const again = await readEntry(key);
    if (again === entry) return { state: "unreadable" };
    entry = again;
  }
}

/** The session storage handed to the auth client: texts of any length over the secure store. */
export const SecureStorageAdapter = {
  async getItem(key: string): Promise<string | null> {
    const stored = await readStoredText(key);
    return stored.state === "text" ? stored.text : null;
  },

  async setItem(key: string, value: string): Promise<void> {
    const before = parseHead(await readEntry(key));
    const parts = splitForStorage(value, PART_SIZE);
    if (parts.length === 1 && !value.startsWith(HEAD_PREFIX)) {
      await writeEntry(key, value);
      sweepAfter(key);
      return;
    }
    const written = { count: parts.length, tag: freeSlot(key, before) };
    const slot = slotId(key, written.tag);
    filling.add(slot);
    try {
      for (const [index, part] of parts.entries()) await writeEntry(partKey(key, written.tag, index), part);
      await writeEntry(key, formatHead(written));
    } catch (failure) {
      // Nothing names these parts: remove them and leave the previous value as it was.
      await deleteParts(key, written).catch(() => {});
      throw failure;
    } finally {
      filling.delete(slot);
    }
    try {
      // Parts of a layout without slots are not found by the sweep.
      if (before && !FAMILIES.includes(before.tag)) await deleteParts(key, before);
    } finally {
      sweepAfter(key);
    }
  },

  async removeItem(key: string): Promise<void> {
    const head = parseHead(await readEntry(key));
    if (head) await deleteParts(key, head);
    await deleteEntry(key);
    sweepAfter(key);
  },
};
