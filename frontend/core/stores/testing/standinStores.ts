import { IDBFactory } from "fake-indexeddb";
import { demoIds } from "../../../../standin/src/state/seed.js";
import { startHarness, type Harness } from "../../../../standin/src/testing/harness.js";
import { createApiClient, type ApiClient } from "../../api/apiClient.js";
import { createOfflineCache } from "../../api/offlineCache.js";
import { createRequestCache } from "../../api/requestCache.js";
import { createRequestCore, type RequestCore } from "../../api/requestCore.js";
import type { StoreContext } from "../storeContext.js";

// Stores under test talk to a stand-in started for the test file, through a REST client of their
// own that records every operation it is asked for.

export { demoIds };

export interface StoreRig {
  harness: Harness;
  context: StoreContext;
  core: RequestCore;
  /** Operation names in the order the stores called them, with their arguments. */
  calls: { name: string; args: unknown[] }[];
  callsOf(name: string): unknown[][];
  close(): Promise<void>;
}

function recording(api: ApiClient, calls: StoreRig["calls"]): ApiClient {
  const wrapped: Record<string, unknown> = {};
  for (const [name, operation] of Object.entries(api)) {
    wrapped[name] = (...args: unknown[]) => {
      calls.push({ name, args });
      return (operation as (...a: unknown[]) => unknown)(...args);
    };
  }
  return wrapped as ApiClient;
}

/** A stand-in, a signed-in login ("lhf-mira" unless told) and its organisation made active. */
export async function startStoreRig(login = "lhf-mira", organization: string = demoIds.organization): Promise<StoreRig> {
  const harness = await startHarness();
  const token = await harness.signIn(login);
  const apiBase = `${harness.standin.origin}/functions/v1/api`;
  const cache = createRequestCache();
  const core = createRequestCore({ apiBase, getAccessToken: async () => token, cache, fetch: harness.fetch, warn: () => {} });
  core.setApiOrganization(organization);
  const calls: StoreRig["calls"] = [];
  const api = recording(createApiClient({ core, cache, apiBase, fetch: harness.fetch }), calls);
  const factory = new IDBFactory();
  const context: StoreContext = {
    api,
    offline: createOfflineCache(() => factory),
    organization: core.apiOrganization,
    generation: core.apiGeneration,
    now: () => Date.now(),
  };
  return {
    harness,
    context,
    core,
    calls,
    callsOf: (name) => calls.filter((call) => call.name === name).map((call) => call.args),
    close: () => harness.standin.close(),
  };
}

const realSetTimeout = globalThis.setTimeout;

/** Waits in real time (fake timers or not) until the check holds; fails after `ms`. */
export async function until(check: () => boolean, what: string, ms = 5_000): Promise<void> {
  const started = performance.now();
  while (!check()) {
    if (performance.now() - started > ms) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => realSetTimeout(resolve, 5));
  }
}

/** Lets answers already under way arrive, in real time. */
export const settle = (ms = 150) => new Promise((resolve) => realSetTimeout(resolve, ms));

/** Fake timers that leave the event loop's immediates alone, so the offline database still works. */
export const fakeClock = { toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] } as const;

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
    message: (id: string) => world().messages.find((m) => m.id === id),
    add(change: Partial<MessageRecord> & { sentAt: string }, specialUse = "INBOX"): MessageRecord {
      const mailboxId = change.mailboxId ?? demoIds.mailboxes.ops;
      made += 1;
      const threadId = crypto.randomUUID();
      world().threads.push({ id: threadId, assignedMembershipId: null, replyingMembershipId: null });
      const message: MessageRecord = {
        id: crypto.randomUUID(), mailboxId, folderId: folderOf(mailboxId, specialUse).id, threadId,
        fromAddress: "sender@example.com", fromName: null, toAddresses: ["ops@lindqvisthale.example"], ccAddresses: [],
        bccAddresses: [], replyTo: null, messageId: `<made-${made}@test.invalid>`, subject: `Made ${made}`, bodyText: "Hello",
        bodyHtml: null, isRead: false, isStarred: false, isOutbound: specialUse === "SENT", referenceId: null, tags: [],
        remoteContentBlocked: false, trackersBlocked: 0, bodyPending: false, analysisState: "ANALYZED", ...change,
      };
      world().messages.push(message);
      return message;
    },
  };
}

/** The wire moment `minutes` before now. */
export const minutesAgo = (minutes: number) => new Date(Date.now() - minutes * 60_000).toISOString();
