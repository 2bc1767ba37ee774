import { IDBFactory } from "fake-indexeddb";
import { describe, expect, test, vi } from "vitest";
import { z } from "zod";
import { loadCacheKey, memoryKeyStore } from "./cacheKey.js";
import { createOfflineCache } from "./offlineCache.js";

const Rows = z.array(z.object({ id: z.string(), n: z.number().nullable() }));
const Anything = z.unknown();

const fresh = () => {
  const factory = new IDBFactory();
  const keys = memoryKeyStore();
  return { factory, keys, cache: createOfflineCache(() => factory, { keys }) };
};

async function rawRecords(factory: IDBFactory): Promise<Map<string, unknown>> {
  const open = factory.open("pelu-cache", 1);
  const db = await new Promise<IDBDatabase>((r) => (open.onsuccess = () => r(open.result)));
  const store = db.transaction("kv", "readonly").objectStore("kv");
  const [ids, values] = await Promise.all(
    [store.getAllKeys(), store.getAll()].map((request) => new Promise<unknown[]>((r) => (request.onsuccess = () => r(request.result)))),
  );
  db.close();
  return new Map((ids ?? []).map((id, index) => [String(id), values?.[index]]));
}

async function putRaw(factory: IDBFactory, id: string, value: unknown) {
  const open = factory.open("pelu-cache", 1);
  const db = await new Promise<IDBDatabase>((r) => (open.onsuccess = () => r(open.result)));
  const tx = db.transaction("kv", "readwrite");
  tx.objectStore("kv").put(value, id);
  await new Promise((r) => (tx.oncomplete = r));
  db.close();
}

const Messages = z.array(z.object({ id: z.string(), subject: z.string() }));
const messages = [{ id: "m1", subject: "Quarterly invoice from Harbour Supplies" }];

/** Every byte of a record, as text, to look for plain text in it. */
const recordText = (record: unknown) =>
  typeof record === "string"
    ? record
    : new TextDecoder("latin1").decode(new Uint8Array((record as { data: ArrayBuffer }).data));

describe("sealing", () => {
  test("the stored record holds no plain text of the message, and reads back", async () => {
    const { factory, cache } = fresh();
    await cache.put("o", "inbox", messages);
    const record = (await rawRecords(factory)).get("o:inbox");
    expect(typeof record).toBe("object");
    expect(recordText(record)).not.toContain("Harbour");
    await expect(cache.get("o", "inbox", Messages)).resolves.toEqual(messages);
  });

  test("clear, as at sign-out, leaves neither the key nor a record", async () => {
    const { factory, keys, cache } = fresh();
    await cache.put("o", "inbox", messages);
    expect(keys.text).not.toBeNull();
    await cache.clear();
    expect(keys.text).toBeNull();
    expect((await rawRecords(factory)).size).toBe(0);
  });

  test.each([
    ["written under another key", async (factory: IDBFactory) => {
      await createOfflineCache(() => factory, { keys: memoryKeyStore() }).put("o", "inbox", messages);
    }],
    ["moved to another record", async (factory: IDBFactory, cache: ReturnType<typeof createOfflineCache>) => {
      await cache.put("o", "elsewhere", messages);
      await putRaw(factory, "o:inbox", (await rawRecords(factory)).get("o:elsewhere"));
    }],
    ["with a damaged byte", async (factory: IDBFactory, cache: ReturnType<typeof createOfflineCache>) => {
      await cache.put("o", "inbox", messages);
      const record = (await rawRecords(factory)).get("o:inbox") as { iv: Uint8Array; data: ArrayBuffer };
      const data = new Uint8Array(record.data.slice(0));
      data[0] = (data[0] ?? 0) ^ 1;
      await putRaw(factory, "o:inbox", { iv: record.iv, data: data.buffer });
    }],
  ])("a record %s reads as missing in a window opened later and is removed", async (_case, arrange) => {
    const { factory, keys, cache } = fresh();
    await cache.put("o", "warm", 1);
    await arrange(factory, cache);
    await expect(createOfflineCache(() => factory, { keys }).get("o", "inbox", Messages)).resolves.toBeNull();
    expect((await rawRecords(factory)).has("o:inbox")).toBe(false);
  });

  test.each([
    ["plain, from before sealing", async () => JSON.stringify(messages)],
    ["sealed as JSON text", async (keys: ReturnType<typeof memoryKeyStore>) => {
      const iv = crypto.getRandomValues(new Uint8Array(12));
      const text = new TextEncoder().encode(JSON.stringify(messages));
      const additionalData = new TextEncoder().encode("o:inbox");
      return { iv, data: await crypto.subtle.encrypt({ name: "AES-GCM", iv, additionalData }, await loadCacheKey(keys), text) };
    }],
  ])("a record of JSON text %s is read once and stored again as sealed structured bytes", async (_case, older) => {
    const { factory, keys, cache } = fresh();
    await cache.put("o", "warm", 1);
    const before = await older(keys);
    await putRaw(factory, "o:inbox", before);
    await expect(cache.get("o", "inbox", Messages)).resolves.toEqual(messages);
    const record = (await rawRecords(factory)).get("o:inbox");
    expect(record).not.toEqual(before);
    expect(typeof record).toBe("object");
    expect(recordText(record)).not.toContain("Harbour");
    await expect(cache.get("o", "inbox", Messages)).resolves.toEqual(messages);
  });

  test("a value the stored form cannot hold is not stored, and the copy before it stays", async () => {
    const { cache } = fresh();
    await cache.put("o", "inbox", messages);
    await cache.put("o", "inbox", [{ id: "m2", subject: "Due", at: new Date(0) }]);
    await expect(cache.get("o", "inbox", Messages)).resolves.toEqual(messages);
  });

  test("a stored key that is not a key is replaced", async () => {
    const { keys, cache } = fresh();
    keys.text = "not base64 of 32 bytes";
    await cache.put("o", "inbox", messages);
    await expect(cache.get("o", "inbox", Messages)).resolves.toEqual(messages);
    expect(keys.text).not.toBe("not base64 of 32 bytes");
  });
});

describe("OfflineCache", () => {
  test("round trip of a list, kept apart per organisation", async () => {
    const { cache } = fresh();
    const rows = [{ id: "a", n: 1 }, { id: "b", n: null }];
    await cache.put("org-1", "mailboxes", rows);
    await cache.put("org-2", "mailboxes", []);
    await expect(cache.get("org-1", "mailboxes", Rows)).resolves.toEqual(rows);
    await expect(cache.get("org-2", "mailboxes", Rows)).resolves.toEqual([]);
    await expect(cache.get("org-1", "session", Anything)).resolves.toBeNull();
  });

  test("clear removes the copies of every organisation", async () => {
    const { cache } = fresh();
    await cache.put("org-1", "session", { a: 1 });
    await cache.put("org-2", "session", { a: 2 });
    await cache.clear();
    await expect(cache.get("org-1", "session", Anything)).resolves.toBeNull();
    await expect(cache.get("org-2", "session", Anything)).resolves.toBeNull();
  });

  test("a record that is not JSON text reads as null", async () => {
    const { factory, cache } = fresh();
    await cache.put("o", "warm", 1);
    const open = factory.open("pelu-cache", 1);
    const db = await new Promise<IDBDatabase>((r) => (open.onsuccess = () => r(open.result)));
    const tx = db.transaction("kv", "readwrite");
    tx.objectStore("kv").put("{not json", "o:broken");
    tx.objectStore("kv").put({ structured: true }, "o:object");
    await new Promise((r) => (tx.oncomplete = r));
    db.close();
    await expect(cache.get("o", "broken", Anything)).resolves.toBeNull();
    await expect(cache.get("o", "object", Anything)).resolves.toBeNull();
  });

  test("a copy of another shape reads as missing and is removed; the next good copy reads again", async () => {
    const { cache } = fresh();
    await cache.put("o", "mailboxes", { rows: [{ id: "a", n: 1 }] });
    await expect(cache.get("o", "mailboxes", Rows)).resolves.toBeNull();
    await expect(cache.get("o", "mailboxes", Anything)).resolves.toBeNull();
    await cache.put("o", "mailboxes", [{ id: "a", n: 1 }]);
    await expect(cache.get("o", "mailboxes", Rows)).resolves.toEqual([{ id: "a", n: 1 }]);
  });

  test("a copy this window put or read is read again from memory, as its schema reads it, not opened again", async () => {
    const { factory, keys, cache } = fresh();
    const rows = [{ id: "a", n: 1 }];
    await cache.put("o", "references", rows);
    await putRaw(factory, "o:references", "{not json");
    await expect(cache.get("o", "references", Rows)).resolves.toEqual(rows);
    await expect(cache.get("o", "references", z.array(z.object({ id: z.string() })))).resolves.toEqual([{ id: "a" }]);
    // A schema the remembered copy does not pass reads the stored record, which here is gone bad.
    await expect(cache.get("o", "references", z.array(z.string()))).resolves.toBeNull();
    await expect(createOfflineCache(() => factory, { keys }).get("o", "references", Rows)).resolves.toBeNull();
  });

  test("of two copies put under one id the later stays, though the earlier took longer to seal", async () => {
    const { factory, keys, cache } = fresh();
    await cache.put("o", "warm", 1);
    const encrypt = crypto.subtle.encrypt.bind(crypto.subtle);
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    const spy = vi.spyOn(crypto.subtle, "encrypt")
      .mockImplementationOnce(async (...args: Parameters<SubtleCrypto["encrypt"]>) => {
        await held;
        return encrypt(...args);
      })
      .mockImplementationOnce(async (...args: Parameters<SubtleCrypto["encrypt"]>) => {
        const sealed = await encrypt(...args);
        release();
        return sealed;
      });
    const later = [{ id: "b", n: 2 }];
    await Promise.all([cache.put("o", "inbox", [{ id: "a", n: 1 }]), cache.put("o", "inbox", later)]);
    spy.mockRestore();
    await expect(cache.get("o", "inbox", Rows)).resolves.toEqual(later);
    await expect(createOfflineCache(() => factory, { keys }).get("o", "inbox", Rows)).resolves.toEqual(later);
  });

  test("without an indexed database every call completes quietly", async () => {
    const cache = createOfflineCache(() => undefined, { keys: memoryKeyStore() });
    await expect(cache.put("o", "k", 1)).resolves.toBeUndefined();
    await expect(cache.get("o", "k", Anything)).resolves.toBeNull();
    await expect(cache.clear()).resolves.toBeUndefined();
  });
});
