import { IDBFactory } from "fake-indexeddb";
import type { vi } from "vitest";
import { newThread, storedMessage } from "../../../../standin/src/state/messages.js";
import { demoIds } from "../../../../standin/src/state/seed.js";
import type { StandinOptions } from "../../../../standin/src/standin.js";
import { startHarness, type Harness } from "../../../../standin/src/testing/harness.js";
import { createApiClient, type ApiClient } from "../../api/apiClient.js";
import { memoryKeyStore } from "../../api/cacheKey.js";
import { createOfflineCache } from "../../api/offlineCache.js";
import { createRequestCache, type RequestCache } from "../../api/requestCache.js";
import { createRequestCore, type RequestCore } from "../../api/requestCore.js";
import type { StoreContext } from "../storeContext.js";

// Stores under test talk to a stand-in started for the test file, through a REST client of their
// own that records every operation it is asked for.

export { demoIds };

export interface StoreRig {
  harness: Harness;
  /** A fresh offline database, request cache and call record for every `renew`. */
  context: StoreContext;
  core: RequestCore;
  /** The request cache of the rig's REST client, emptied by `renew`. */
  cache: RequestCache;
  /** Back to the seeded world with nothing cached, no faults and no calls. */
  renew(): void;
  /** Operation names in the order the stores called them, with their arguments. */
  calls: { name: string; args: unknown[] }[];
  callsOf(name: string): unknown[][];
  /** How many of the recorded calls have not been answered yet. */
  unanswered(): number;
  close(): Promise<void>;
}

function recording(api: ApiClient, calls: StoreRig["calls"], open: Set<Promise<unknown>>): ApiClient {
  const wrapped: Record<string, unknown> = {};
  for (const [name, operation] of Object.entries(api)) {
    wrapped[name] = (...args: unknown[]) => {
      calls.push({ name, args });
      const answer = (operation as (...a: unknown[]) => Promise<unknown>)(...args);
      open.add(answer);
      const forget = () => open.delete(answer);
      answer.then(forget, forget);
      return answer;
    };
  }
  return wrapped as ApiClient;
}

/** A stand-in, a signed-in login ("lhf-mira" unless told) and its organisation made active. */
export async function startStoreRig(login = "lhf-mira", organization: string = demoIds.organization, standin: StandinOptions = {}): Promise<StoreRig> {
  const harness = await startHarness(standin);
  const token = await harness.signIn(login);
  const apiBase = `${harness.standin.origin}/functions/v1/api`;
  const cache = createRequestCache();
  const core = createRequestCore({ apiBase, getAccessToken: async () => token, cache, fetch: harness.fetch, warn: () => {} });
  core.setApiOrganization(organization);
  const calls: StoreRig["calls"] = [];
  const open = new Set<Promise<unknown>>();
  const api = recording(createApiClient({ core, cache, apiBase, fetch: harness.fetch }), calls, open);
  const newContext = (): StoreContext => {
    const factory = new IDBFactory();
    return {
      api,
      offline: createOfflineCache(() => factory, { keys: memoryKeyStore() }),
      organization: core.apiOrganization,
      generation: core.apiGeneration,
      now: () => Date.now(),
    };
  };
  const rig: StoreRig = {
    harness,
    context: newContext(),
    core,
    cache,
    renew() {
      harness.standin.controls.reset();
      cache.invalidate();
      calls.length = 0;
      rig.context = newContext();
    },
    calls,
    callsOf: (name) => calls.filter((call) => call.name === name).map((call) => call.args),
    unanswered: () => open.size,
    close: () => harness.standin.close(),
  };
  return rig;
}

/** A REST client of its own for another login on the rig's stand-in, with its own request cache. */
export async function apiClientFor(rig: StoreRig, login: string, organization: string = demoIds.organization): Promise<ApiClient> {
  const token = await rig.harness.signIn(login);
  const apiBase = `${rig.harness.standin.origin}/functions/v1/api`;
  const cache = createRequestCache();
  const core = createRequestCore({ apiBase, getAccessToken: async () => token, cache, fetch: rig.harness.fetch, warn: () => {} });
  core.setApiOrganization(organization);
  return createApiClient({ core, cache, apiBase, fetch: rig.harness.fetch });
}

const realSetTimeout = globalThis.setTimeout;

/** Waits in real time (fake timers or not) until the check holds; fails after `ms`, well inside a test's time limit. */
export async function until(check: () => boolean, what: string, ms = 15_000): Promise<void> {
  const started = performance.now();
  while (!check()) {
    if (performance.now() - started > ms) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => realSetTimeout(resolve, 5));
  }
}

/** Lets answers already under way arrive, in real time. */
export const settle = (ms = 150) => new Promise((resolve) => realSetTimeout(resolve, ms));

/** Fake timers that leave the event loop's immediates alone, so the offline database still works. */
export const fakeClock: Parameters<typeof vi.useFakeTimers>[0] = { toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] };

type MessageRecord = Harness["standin"]["state"]["world"]["messages"][number];

/** The stand-in's mail, changed directly: folders by use, messages added at a given moment. */
export function mailWorld(rig: StoreRig) {
  const world = () => rig.harness.standin.state.world;
  const folderOf = (mailboxId: string, specialUse: string) => {
    const folder = world().folders.find((f) => f.mailboxId === mailboxId && f.specialUse === specialUse);
    if (!folder) throw new Error(`no ${specialUse} folder in ${mailboxId}`);
    return folder;
  };
  let made = 0;
  return {
    folderOf,
    /** Leaves only the messages of the given mailboxes (none when empty). */
    keepOnly(mailboxIds: string[] = []) {
      world().messages = world().messages.filter((m) => mailboxIds.includes(m.mailboxId));
    },
    message(id: string): MessageRecord {
      const message = world().messages.find((m) => m.id === id);
      if (!message) throw new Error(`no message ${id}`);
      return message;
    },
    add(change: Partial<Omit<MessageRecord, "snippet">> & { sentAt: string }, specialUse = "INBOX"): MessageRecord {
      const mailboxId = change.mailboxId ?? demoIds.mailboxes.ops;
      made += 1;
      const threadId = crypto.randomUUID();
      world().threads.push(newThread(threadId));
      const message = storedMessage({
        id: crypto.randomUUID(), mailboxId, folderId: folderOf(mailboxId, specialUse).id, threadId,
        fromAddress: "sender@example.com", fromName: null, toAddresses: ["ops@lindqvisthale.example"], ccAddresses: [],
        bccAddresses: [], replyTo: null, messageId: `<made-${made}@test.invalid>`, subject: `Made ${made}`, bodyText: "Hello",
        bodyHtml: null, isRead: false, isStarred: false, isOutbound: specialUse === "SENT", referenceId: null, tags: [],
        remoteContentBlocked: false, trackersBlocked: 0, bodyPending: false, analysisState: "ANALYZED", ...change,
      });
      world().messages.push(message);
      return message;
    },
  };
}

/** The wire moment `minutes` before now. */
export const minutesAgo = (minutes: number) => new Date(Date.now() - minutes * 60_000).toISOString();
