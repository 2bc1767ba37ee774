import { secureDelete, secureRead, secureWrite } from "../desktop/index.js";
import { splitForStorage } from "./splitForStorage.js";

export const HEAD_PREFIX = "pelu.chunked.v1:";
export const PART_SIZE = 1000;
const READ_ATTEMPTS = 3;

/**
 * A chunked value's head: the part count and the tag that names its parts.
 * Each write uses a fresh tag, so its parts never overwrite those of the value in place,
 * and the head switches from one whole value to the next.
 */
interface Head {
  count: number;
  tag: string;
}

function parseHead(entry: string | null): Head | null {
  if (entry === null || !entry.startsWith(HEAD_PREFIX)) return null;
  const match = /^(\d+)(?::([0-9a-z]+))?/.exec(entry.slice(HEAD_PREFIX.length));
  const count = match ? Number(match[1]) : 0;
  return { count, tag: match?.[2] ?? "" };
}

function partKey(key: string, tag: string, index: number): string {
  return tag === "" ? `${key}.${index}` : `${key}.${tag}.${index}`;
}

function freshTag(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(6));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

async function deleteParts(key: string, head: Head): Promise<void> {
  for (let index = 0; index < head.count; index++) await secureDelete(partKey(key, head.tag, index));
}

/** Reads the parts a head names; null when one is missing. */
async function readParts(key: string, head: Head): Promise<string | null> {
  let value = "";
  for (let index = 0; index < head.count; index++) {
    const part = await secureRead(partKey(key, head.tag, index));
    if (part === null) return null;
    value += part;
  }
  return value;
}

function formatHead(head: Head): string {
  return `${HEAD_PREFIX}${head.count}:${head.tag}`;
}

/** The session storage handed to the auth client: texts of any length over the secure store. */
export const SecureStorageAdapter = {
  async getItem(key: string): Promise<string | null> {
    let entry = await secureRead(key);
    for (let attempt = 1; ; attempt++) {
      const head = parseHead(entry);
      if (entry === null || head === null) return entry;
      if (head.count <= 0) return null;
      const value = await readParts(key, head);
      if (value !== null || attempt === READ_ATTEMPTS) return value;
      // A part went missing: read again when another writer has switched the head meanwhile.
      const again = await secureRead(key);
      if (again === entry) return null;
      entry = again;
    }
  },

  async setItem(key: string, value: string): Promise<void> {
    const before = parseHead(await secureRead(key));
    const parts = splitForStorage(value, PART_SIZE);
    const written = parts.length === 1 && !value.startsWith(HEAD_PREFIX) ? null : { count: parts.length, tag: freshTag() };
    let meanwhile: Head | null = null;
    if (written === null) {
      await secureWrite(key, value);
    } else {
      try {
        for (const [index, part] of parts.entries()) await secureWrite(partKey(key, written.tag, index), part);
        meanwhile = parseHead(await secureRead(key));
        await secureWrite(key, formatHead(written));
      } catch (failure) {
        // Nothing names these parts: remove them and leave the previous value as it was.
        await deleteParts(key, written).catch(() => {});
        throw failure;
      }
    }
    // Other windows may write the same key at the same time: keep only the parts the head now names.
    const current = parseHead(await secureRead(key));
    const settled = new Set(current ? [formatHead(current)] : []);
    for (const head of [before, meanwhile, written]) {
      if (head === null || settled.has(formatHead(head))) continue;
      settled.add(formatHead(head));
      await deleteParts(key, head);
    }
  },

  async removeItem(key: string): Promise<void> {
    const head = parseHead(await secureRead(key));
    if (head) await deleteParts(key, head);
    await secureDelete(key);
  },
};
