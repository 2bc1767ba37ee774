import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { createFakeHost, type FakeHost } from "../desktop/testing/fakeHostBridge.js";
import { readEntry, writeEntry } from "./secureEntryCache.js";
import { HEAD_PREFIX, SecureStorageAdapter as adapter, readStoredText, sweepsSettled } from "./secureStorageAdapter.js";
import { splitForStorage } from "./splitForStorage.js";

const emoji = "\u{1F600}";
const KEY = "pelu.auth";

describe("splitForStorage", () => {
  test.each([
    ["the empty text", "", [0]],
    ["1000 units", "a".repeat(1000), [1000]],
    ["1001 units", "a".repeat(1001), [1000, 1]],
    ["999 units and an emoji", "a".repeat(999) + emoji, [999, 2]],
    ["emojis only", emoji.repeat(501), [1000, 2]],
  ])("%s", (_name, text, lengths) => {
    const parts = splitForStorage(text, 1000);
    expect(parts.map((part) => part.length)).toEqual(lengths);
    expect(parts.join("")).toBe(text);
  });
});

let host: FakeHost;

beforeEach(() => {
  host = createFakeHost();
  host.install();
});

afterEach(() => {
  host.uninstall();
  sessionStorage.clear();
  localStorage.clear();
});

function seed(entries: Record<string, string>) {
  for (const [key, value] of Object.entries(entries)) host.secrets.set(key, value);
}

/** The stored entries besides the key itself. */
function partEntries(): string[] {
  return [...host.secrets.keys()].filter((key) => key !== KEY).sort();
}

describe("reading", () => {
  test.each<[string, Record<string, string>, string | null]>([
    ["no entry", {}, null],
    ["a plain value", { [KEY]: "short" }, "short"],
    ["a head with its parts", { [KEY]: `${HEAD_PREFIX}2:ab12`, [`${KEY}.ab12.0`]: "x", [`${KEY}.ab12.1`]: "y" }, "xy"],
    ["a head without a tag names parts by index alone", { [KEY]: `${HEAD_PREFIX}2`, [`${KEY}.0`]: "x", [`${KEY}.1`]: "y" }, "xy"],
    ["a count of 0", { [KEY]: `${HEAD_PREFIX}0` }, null],
    ["a head without digits", { [KEY]: `${HEAD_PREFIX}:ab12`, [`${KEY}.ab12.0`]: "x" }, null],
    ["a missing part", { [KEY]: `${HEAD_PREFIX}3:ab12`, [`${KEY}.ab12.0`]: "x", [`${KEY}.ab12.2`]: "z" }, null],
  ])("%s", async (_name, entries, expected) => {
    seed(entries);
    await expect(adapter.getItem(KEY)).resolves.toBe(expected);
  });
});

describe("writing", () => {
  const chunked = (parts: number) => "p".repeat(1000 * (parts - 1) + 1);

  test.each<[string, string | null, string, number]>([
    ["a short value stays plain", null, "short", 0],
    ["the empty text stays plain", null, "", 0],
    ["999 units and an emoji give two parts", null, "a".repeat(999) + emoji, 2],
    ["a plain value that looks like a head is chunked", null, `${HEAD_PREFIX}3`, 1],
    ["five parts replaced by two", chunked(5), chunked(2), 2],
    ["parts replaced by a plain value", chunked(3), "short", 0],
    ["a plain value replaced by parts", "short", chunked(3), 3],
  ])("%s", async (_name, previous, value, parts) => {
    if (previous !== null) await adapter.setItem(KEY, previous);
    await adapter.setItem(KEY, value);
    await expect(adapter.getItem(KEY)).resolves.toBe(value);
    await sweepsSettled();
    expect(partEntries()).toHaveLength(parts);
    if (parts === 0) expect(host.secrets.get(KEY)).toBe(value);
    else expect(host.secrets.get(KEY)).toMatch(new RegExp(`^${HEAD_PREFIX}${parts}:`));
    expect([...host.secrets.values()].every((entry) => entry.length <= 1000)).toBe(true);
  });

  test("parts are cut between code points and the head is written after them", async () => {
    await adapter.setItem(KEY, "a".repeat(999) + emoji);
    const writes = host.calls.filter((call) => call.cmd === "secure_set").map((call) => call.args);
    expect(writes.map((write) => write.value)).toEqual(["a".repeat(999), emoji, host.secrets.get(KEY)]);
    expect(writes.at(-1)?.key).toBe(KEY);
  });

  test("removing deletes the head and its parts, and a missing key is no failure", async () => {
    await adapter.setItem(KEY, "q".repeat(2500));
    await adapter.removeItem(KEY);
    await sweepsSettled();
    expect(host.secrets.size).toBe(0);
    await expect(adapter.removeItem("pelu.none")).resolves.toBeUndefined();
  });
});

describe("parts nothing names", () => {
  // What an interrupted write, a corrupted head or an older layout leaves behind.
  const leftovers = {
    [`${KEY}.c.0`]: "half",
    [`${KEY}.c.1`]: "written",
    [`${KEY}.0`]: "untagged",
    [`${KEY}.1`]: "untagged",
  };

  test.each<[string, string]>([
    ["a head that names other parts", `${HEAD_PREFIX}1:a`],
    ["a corrupted head", `${HEAD_PREFIX}zz`],
    ["a plain value", "plain"],
  ])("the next write removes them, after %s", async (_case, head) => {
    seed({ [KEY]: head, [`${KEY}.a.0`]: "x", ...leftovers });
    const value = "n".repeat(1500);
    await adapter.setItem(KEY, value);
    await expect(adapter.getItem(KEY)).resolves.toBe(value);
    await sweepsSettled();
    expect(partEntries()).toHaveLength(2);
    await adapter.setItem(KEY, "short");
    await sweepsSettled();
    expect(partEntries()).toEqual([]);
  });

  test("parts beyond the count in the head's own slot go too", async () => {
    seed({ [KEY]: `${HEAD_PREFIX}2:a`, [`${KEY}.a.0`]: "o", [`${KEY}.a.1`]: "o", [`${KEY}.a.2`]: "stale" });
    await adapter.setItem(KEY, "n".repeat(2500));
    await sweepsSettled();
    expect(partEntries()).toHaveLength(3);
    expect(partEntries()).not.toContain(`${KEY}.a.2`);
  });

  test("signing out leaves nothing of the session, whatever its head says", async () => {
    seed({ [KEY]: `${HEAD_PREFIX}zz`, ...leftovers, [`${KEY}.h.0`]: "x" });
    await adapter.removeItem(KEY);
    await sweepsSettled();
    expect(host.secrets.size).toBe(0);
  });

  test("a write is answered before its sweep, which takes one probe at a time", async () => {
    seed(leftovers);
    const probes: (() => void)[] = [];
    const answer = host.bridge.invoke.bind(host.bridge);
    host.bridge.invoke = async (cmd, args) => {
      const { key } = (args ?? {}) as { key?: string };
      if (cmd === "secure_get" && key !== KEY) await new Promise<void>((resolve) => probes.push(resolve));
      return answer(cmd, args);
    };
    await adapter.setItem(KEY, "n".repeat(1500));
    await expect(adapter.getItem(KEY)).resolves.toBe("n".repeat(1500));
    let swept = false;
    void sweepsSettled().then(() => (swept = true));
    while (!swept) {
      await new Promise((r) => setTimeout(r, 0));
      expect(probes.length).toBeLessThanOrEqual(1);
      probes.shift()?.();
    }
    expect(partEntries()).toHaveLength(2);
  });
});

describe("readStoredText", () => {
  test.each<[string, Record<string, string>, string]>([
    ["no entry", {}, "absent"],
    ["a plain value", { [KEY]: "short" }, "text"],
    ["a head with its parts", { [KEY]: `${HEAD_PREFIX}1:a`, [`${KEY}.a.0`]: "x" }, "text"],
    ["a head whose part is missing", { [KEY]: `${HEAD_PREFIX}2:a`, [`${KEY}.a.0`]: "x" }, "unreadable"],
    ["a head without a count", { [KEY]: `${HEAD_PREFIX}zz` }, "unreadable"],
  ])("%s", async (_name, entries, state) => {
    seed(entries);
    expect((await readStoredText(KEY)).state).toBe(state);
  });
});

describe("failures and other writers", () => {
  test("a failed third part leaves the previous value readable and no stray parts", async () => {
    const previous = "o".repeat(2500);
    await adapter.setItem(KEY, previous);
    await sweepsSettled();
    const stored = new Map(host.secrets);
    let partWrites = 0;
    host.handle("secure_set", ({ key, value }) => {
      if (String(key) !== KEY && ++partWrites === 3) throw "the credential store is locked";
      host.secrets.set(String(key), String(value));
      return null;
    });
    await expect(adapter.setItem(KEY, "n".repeat(3500))).rejects.toThrow("the credential store is locked");
    expect(host.secrets).toEqual(stored);
    await expect(adapter.getItem(KEY)).resolves.toBe(previous);
  });

  test.each([
    ["over a plain value", "plain"],
    ["over a chunked value", "c".repeat(2200)],
  ])("two interleaved writers leave one whole value %s", async (_name, previous) => {
    await adapter.setItem(KEY, previous);
    const first = "1".repeat(3100);
    const second = "2".repeat(2100);
    await Promise.all([adapter.setItem(KEY, first), adapter.setItem(KEY, second)]);
    await sweepsSettled();
    const value = await adapter.getItem(KEY);
    expect([first, second]).toContain(value);
    expect(partEntries()).toHaveLength(value === first ? 4 : 3);
  });

  test("a read that races a write gives the new whole value, not null", async () => {
    seed({ [KEY]: `${HEAD_PREFIX}3:a`, [`${KEY}.a.0`]: "o".repeat(1000), [`${KEY}.a.1`]: "o".repeat(1000), [`${KEY}.a.2`]: "o".repeat(500) });
    const read = host.bridge.invoke.bind(host.bridge);
    let raced = false;
    host.bridge.invoke = async (cmd, args) => {
      const answer = await read(cmd, args);
      const { key } = (args ?? {}) as { key?: string };
      if (!raced && cmd === "secure_get" && key?.endsWith(".0")) {
        raced = true;
        await adapter.setItem(KEY, "n".repeat(1500));
        await sweepsSettled();
      }
      return answer;
    };
    await expect(adapter.getItem(KEY)).resolves.toBe("n".repeat(1500));
  });
});

test("outside the desktop shell the entries live in session storage, never local storage", async () => {
  host.uninstall();
  await adapter.setItem(KEY, "s".repeat(1200));
  await expect(adapter.getItem(KEY)).resolves.toBe("s".repeat(1200));
  expect(sessionStorage.length).toBe(3);
  expect(localStorage.length).toBe(0);
  await adapter.removeItem(KEY);
  expect(sessionStorage.length).toBe(0);
});

// The window's copy of the entries: what it saves the host, and what it must never claim.
const session = "s".repeat(2500);
const storeCalls = (cmd: string) => host.calls.filter((call) => call.cmd === cmd).length;

describe("the session is read from the host once", () => {
  test.each<[string, () => Promise<unknown>]>([
    ["after a read", () => adapter.getItem(KEY)],
    ["after a write", () => adapter.setItem(KEY, session)],
  ])("%s, later reads ask the host nothing", async (_case, first) => {
    host.secrets.set(KEY, "stored");
    await first();
    await sweepsSettled();
    const reads = storeCalls("secure_get");
    for (let i = 0; i < 5; i++) await adapter.getItem(KEY);
    expect(storeCalls("secure_get")).toBe(reads);
  });

  test("removing a key the window has seen absent asks the host nothing", async () => {
    await expect(adapter.getItem("pelu.none")).resolves.toBeNull();
    const calls = host.calls.length;
    await adapter.removeItem("pelu.none");
    await sweepsSettled();
    expect(host.calls.slice(calls).filter((call) => call.cmd === "secure_delete")).toEqual([]);
  });

  test("each window keeps its own copy, so a new host bridge reads the store again", async () => {
    await adapter.setItem(KEY, session);
    host.uninstall();
    const other = createFakeHost();
    other.install();
    for (const [key, value] of host.secrets) other.secrets.set(key, value);
    await expect(adapter.getItem(KEY)).resolves.toBe(session);
    expect(other.calls.some((call) => call.cmd === "secure_get")).toBe(true);
    other.uninstall();
    host.install();
  });
});

describe("the copy never claims what the store did not confirm", () => {
  test("a write the store refused is not remembered; the store's value is read again", async () => {
    host.secrets.set(KEY, "before");
    await expect(adapter.getItem(KEY)).resolves.toBe("before");
    host.handle("secure_set", () => {
      throw "the credential store is locked";
    });
    await expect(adapter.setItem(KEY, "after")).rejects.toThrow("the credential store is locked");
    const reads = storeCalls("secure_get");
    await expect(adapter.getItem(KEY)).resolves.toBe("before");
    expect(storeCalls("secure_get")).toBeGreaterThan(reads);
  });

  test("a removal the store refused leaves the entry to be read again", async () => {
    await adapter.setItem(KEY, "kept");
    host.handle("secure_delete", () => {
      throw "the credential store is locked";
    });
    await expect(adapter.removeItem(KEY)).rejects.toThrow("the credential store is locked");
    await expect(adapter.getItem(KEY)).resolves.toBe("kept");
  });

  test("an answer that left the host before a write is not kept over that write", async () => {
    host.secrets.set(KEY, "old");
    const invoke = host.bridge.invoke.bind(host.bridge);
    let release = () => {};
    const held = new Promise<void>((done) => (release = done));
    host.bridge.invoke = async (cmd, args) => {
      const answer = await invoke(cmd, args);
      if (cmd === "secure_get") await held;
      return answer;
    };
    const slowRead = readEntry(KEY);
    await writeEntry(KEY, "new");
    release();
    await expect(slowRead).resolves.toBe("old");
    host.bridge.invoke = invoke;
    await expect(readEntry(KEY)).resolves.toBe("new");
  });
});

test("signing out empties the store and the copy alike", async () => {
  await adapter.setItem(KEY, session);
  await adapter.removeItem(KEY);
  await sweepsSettled();
  expect(host.secrets.size).toBe(0);
  await expect(adapter.getItem(KEY)).resolves.toBeNull();
  // What another window of the same host stores after the sign-out is read, not a remembered null.
  host.secrets.set(KEY, "signed in elsewhere");
  new BroadcastChannel("pelu.secure-entries").postMessage(KEY);
  await new Promise((r) => setTimeout(r, 20));
  await expect(adapter.getItem(KEY)).resolves.toBe("signed in elsewhere");
});

test("an entry another window changed is read from the store again", async () => {
  await adapter.setItem(KEY, "mine");
  host.secrets.set(KEY, "refreshed by another window");
  const announce = new BroadcastChannel("pelu.secure-entries");
  announce.postMessage(KEY);
  await new Promise((r) => setTimeout(r, 20));
  await expect(adapter.getItem(KEY)).resolves.toBe("refreshed by another window");
  announce.close();
});
