import { create, type StateCreator } from "zustand";
import { OfflineError } from "../api/errors.js";
import type { MailDigest } from "../contract/index.js";
import { useMailStore } from "./mailStore.js";
import { createEpoch, windowStoreContext, type StoreContext } from "./storeContext.js";

export const DIGEST_INTERVAL_MS = 15_000;
const UNFOCUSED_EVERY = 4;
const OFFLINE_AFTER_FAILURES = 2;

export interface DigestState {
  /** The last digest whose token differed from the one before. */
  digest: MailDigest | null;
}

export interface DigestActions {
  start(): void;
  stop(): void;
  poll(): Promise<void>;
  reset(): void;
}

export type DigestPoller = DigestState & DigestActions;

/** What the poller reads of the page and writes to the mail workspace. */
export interface DigestPage {
  visible(): boolean;
  focused(): boolean;
  offline(): boolean;
  setOffline(offline: boolean): void;
}

export const windowDigestPage: DigestPage = {
  visible: () => document.visibilityState === "visible",
  focused: () => document.hasFocus(),
  offline: () => useMailStore.getState().offline,
  setOffline: (offline) => useMailStore.setState({ offline }),
};

/** The short texts by which screens tell whether their part of the digest changed. */
export function digestSignatures(digest: MailDigest | null) {
  const mailboxes = digest?.mailboxes ?? [];
  return {
    mail: mailboxes.map((m) => `${m.id}:${m.newestAt ?? ""}`).join("|"),
    sync: mailboxes.map((m) => [m.id, m.indexedCount, m.backlogDepth, m.errorClass, m.state].join(":")).join("|"),
    outbox: `${digest?.outbox?.waiting ?? 0}:${digest?.outbox?.failed ?? 0}`,
    suggestions: digest?.suggestions ?? 0,
    notifications: digest?.notifications ?? 0,
  };
}

export function digestPollerCreator(context: StoreContext, page: DigestPage): StateCreator<DigestPoller> {
  return (set, get) => {
    const epoch = createEpoch(context);
    let timer: ReturnType<typeof setInterval> | null = null;
    let ticks = 0;
    let inFlight: Promise<void> | null = null;
    let failures = 0;

    async function request(): Promise<void> {
      const live = epoch.start();
      try {
        const answer = await context.api.digest();
        if (!live()) return;
        failures = 0;
        if (page.offline()) page.setOffline(false);
        if (answer.token !== get().digest?.token) set({ digest: answer });
      } catch (failure) {
        if (!live() || !(failure instanceof OfflineError)) return;
        failures += 1;
        if (failures >= OFFLINE_AFTER_FAILURES && !page.offline()) page.setOffline(true);
      }
    }

    function tick(): void {
      if (!page.visible()) return;
      ticks += 1;
      if (page.focused() || ticks % UNFOCUSED_EVERY === 0) void get().poll();
    }

    return {
      digest: null,
      start() {
        if (timer !== null) return;
        void get().poll();
        timer = setInterval(tick, DIGEST_INTERVAL_MS);
      },
      stop() {
        if (timer === null) return;
        clearInterval(timer);
        timer = null;
        ticks = 0;
      },
      poll() {
        if (inFlight) return inFlight;
        const run = request().finally(() => {
          if (inFlight === run) inFlight = null;
        });
        inFlight = run;
        return run;
      },
      reset() {
        epoch.bump();
        failures = 0;
        inFlight = null;
        set({ digest: null });
      },
    };
  };
}

export const createDigestPoller = digestPollerCreator(windowStoreContext, windowDigestPage);

export const useDigestPoller = create<DigestPoller>()(createDigestPoller);
