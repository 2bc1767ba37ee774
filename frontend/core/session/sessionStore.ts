import { create, type StateCreator } from "zustand";
import type { ApiClient } from "../api/apiClient.js";
import { ApiError, OfflineError } from "../api/errors.js";
import { offlineCache, type OfflineCache } from "../api/offlineCache.js";
import { requestCache, type RequestCache } from "../api/requestCache.js";
import type { AuthClient } from "../backend/authPlatform.js";
import { AUTH_STORAGE_KEY } from "../backend/authPlatform.js";
import { ENDED_SESSION, readStoredSession, UNREADABLE_SESSION, type StoredSession } from "../backend/storedSession.js";
import type { SessionBootstrap } from "../contract/index.js";
import { normalizeLocale, setLocale } from "../i18n/index.js";
import type { LocaleCode } from "../i18n/index.js";
import { parseSignInName } from "../identity/identityRules.js";
import { clearSetting, readSetting, storedSettings, writeSetting } from "../prefs/index.js";
import { firstScreenPainted } from "../startupMark.js";
import { SecureStorageAdapter } from "../storage/secureStorageAdapter.js";
import { decideOffline, type LockReason } from "./offlineLock.js";
import { signInRefusalMessage, signInTransportMessage } from "./signInMessages.js";

export type SessionStatus = "booting" | "signed_out" | "locked" | "no_workspace" | "ready";

export interface SessionState {
  status: SessionStatus;
  lockReason: LockReason;
  /** True while the bootstrap shown is the offline copy, after the server could not be reached. */
  offline: boolean;
  bootstrap: SessionBootstrap | null;
  activeOrganizationId: string | null;
  error: string | null;
  /** True once a workspace was chosen in this page, by the user or by the fallback. */
  pickedWorkspace: boolean;
}

export interface SessionActions {
  initialize(): Promise<void>;
  refresh(): Promise<void>;
  signIn(signInName: string, password: string): Promise<void>;
  /** Keeps a failure in `error` and also passes it on. */
  changePassword(newPassword: string): Promise<void>;
  signOut(): Promise<void>;
  /** An organisation, or null to ask for the chooser. */
  selectWorkspace(organizationId: string | null): Promise<void>;
  clearError(): void;
  /** The active organisation; throws "no active organization" when there is none. */
  requireActiveOrganization(): string;
}

export type SessionStore = SessionState & SessionActions;

export const initialSessionState: SessionState = {
  status: "booting",
  lockReason: "stale",
  offline: false,
  bootstrap: null,
  activeOrganizationId: null,
  error: null,
  pickedWorkspace: false,
};

const SESSION_COPY = "session";

type WarmUpReads = "mailboxes" | "myWork" | "suggestions" | "references" | "contactSummary" | "settingsOverview";

/** What the store works with; the window's own instances by default, fakes or a stand-in in tests. */
export interface SessionDeps {
  getAuthClient(): Promise<AuthClient>;
  authEmailFor(signInName: string): string;
  /** The signed-in session kept on this machine, read without the auth client. */
  storedSession(): Promise<StoredSession>;
  /** Settles once the first screen is on screen: what is fetched behind the sign-in form waits for it. */
  firstScreenPainted(): Promise<void>;
  api: Pick<ApiClient, "session" | "changePassword" | WarmUpReads>;
  setApiOrganization(organizationId: string | null): void;
  requestCache: Pick<RequestCache, "warm" | "invalidate">;
  offlineCache: OfflineCache;
  setLocale(code: LocaleCode): Promise<void>;
  /** Removes the kept session when the auth client's own sign-out could not. */
  forgetStoredSession(): Promise<void>;
  now(): number;
}

const messageOf = (failure: unknown): string => (failure instanceof Error ? failure.message : "");

// A failed transfer of the configuration fetch, before any auth client exists.
const isTransferFailure = (failure: unknown): boolean => failure instanceof OfflineError || failure instanceof TypeError;

export const createSessionStore =
  (deps: SessionDeps): StateCreator<SessionStore> =>
  (set, get) => {
    // Each session fetch and each sign-out takes the next number; a result applies only
    // while its number is the latest, so an older answer never overwrites a newer state.
    let generation = 0;
    let watchingSignOut = false;
    // True while the first session read after restoring a kept session runs.
    let restoring = false;

    /** The one writer of the active organisation: the requests' header, the kept choice and the state. */
    function setActiveOrganization(organizationId: string | null): void {
      deps.setApiOrganization(organizationId);
      if (organizationId) writeSetting(storedSettings.activeOrganization, organizationId);
      else clearSetting(storedSettings.activeOrganization);
      set({ activeOrganizationId: organizationId });
    }

    async function forgetUserData(): Promise<void> {
      setActiveOrganization(null);
      clearSetting(storedSettings.lastValidated);
      deps.requestCache.invalidate();
      await deps.offlineCache.clear();
    }

    async function toSignedOut(extra: Partial<SessionState> = {}): Promise<void> {
      const mine = ++generation;
      await forgetUserData();
      if (mine !== generation) return;
      set({ status: "signed_out", bootstrap: null, offline: false, ...extra });
    }

    // Whatever is left of a kept session that cannot be used goes, so that the next sign-in
    // starts clean, and the sign-in screen says why.
    async function forgetUnreadableSession(why = UNREADABLE_SESSION): Promise<void> {
      await deps.forgetStoredSession().catch(() => undefined);
      await toSignedOut({ error: why });
    }

    function watchSignOut(client: AuthClient): void {
      if (watchingSignOut) return;
      watchingSignOut = true;
      client.auth.onAuthStateChange((event) => {
        if (event === "SIGNED_OUT") void toSignedOut();
      });
    }

    function takeStoredOrganization(): void {
      const stored = readSetting(storedSettings.activeOrganization);
      if (stored !== null) setActiveOrganization(stored);
    }

    async function offlineState(detail: string): Promise<Partial<SessionState>> {
      const organizationId = get().activeOrganizationId;
      const { SessionBootstrap } = await import("../contract/index.js");
      const copy = organizationId ? await deps.offlineCache.get(organizationId, SESSION_COPY, SessionBootstrap) : null;
      const decision = decideOffline(readSetting(storedSettings.lastValidated), deps.now(), copy !== null);
      return {
        ...(decision.locked ? { status: "locked", lockReason: decision.lockReason } : { status: "ready" }),
        bootstrap: copy ?? get().bootstrap,
        offline: true,
        error: detail,
      };
    }

    async function applySession(mine: number, answer: SessionBootstrap): Promise<void> {
      writeSetting(storedSettings.lastValidated, deps.now());
      void deps.setLocale(normalizeLocale(answer.user.locale)).catch(() => undefined);
      if (answer.workspaces.length === 0) {
        set({ status: "no_workspace", bootstrap: answer, offline: false });
        return;
      }
      const activeId = answer.activeWorkspace?.organizationId;
      const active = answer.workspaces.find((w) => w.organizationId === activeId);
      const firstActive = answer.workspaces.find((w) => w.status === "ACTIVE");
      if (!get().pickedWorkspace && active && active.status !== "ACTIVE" && firstActive && firstActive !== active) {
        await get().selectWorkspace(firstActive.organizationId);
        return;
      }
      const organizationId = activeId ?? null;
      setActiveOrganization(organizationId);
      if (organizationId) {
        await deps.offlineCache.put(organizationId, SESSION_COPY, answer);
        if (mine !== generation) return;
      }
      set({ status: "ready", bootstrap: answer, offline: false, error: null });
      if (organizationId) {
        const { api } = deps;
        // The largest answer, the references list, goes last.
        deps.requestCache.warm([
          () => api.mailboxes(),
          () => api.myWork(),
          () => api.suggestions(),
          () => api.contactSummary(),
          () => api.settingsOverview(),
          () => api.references(),
        ]);
      }
      void deps.getAuthClient().then(watchSignOut, () => undefined);
    }

    return {
      ...initialSessionState,

      async initialize() {
        const stored = await deps.storedSession();
        if (stored === "unreadable") {
          await forgetUnreadableSession();
          return;
        }
        if (stored === "none") {
          // Nothing to restore: the form shows at once and the configuration is fetched behind it
          // once it is on screen; a failure to reach it then shows on the form, unless the user
          // has moved on.
          set({ status: "signed_out" });
          try {
            await deps.firstScreenPainted();
            watchSignOut(await deps.getAuthClient());
          } catch (failure) {
            if (get().status === "signed_out" && get().error === null) set({ error: signInTransportMessage(failure) });
          }
          return;
        }
        let client: AuthClient;
        try {
          client = await deps.getAuthClient();
        } catch (failure) {
          // Without the configuration a kept session cannot be checked, but its copies can be used.
          if (isTransferFailure(failure) && stored === "kept") {
            takeStoredOrganization();
            set(await offlineState(messageOf(failure) || "no response"));
            return;
          }
          set({ status: "signed_out", error: signInTransportMessage(failure) });
          return;
        }
        try {
          const { data } = await client.auth.getSession();
          watchSignOut(client);
          // A kept session the auth client makes nothing of was changed or damaged in the store.
          if (!data.session) {
            await forgetUnreadableSession();
            return;
          }
          takeStoredOrganization();
        } catch (failure) {
          set({ status: "signed_out", error: signInTransportMessage(failure) });
          return;
        }
        restoring = true;
        try {
          await get().refresh();
        } finally {
          restoring = false;
        }
      },

      async refresh() {
        const mine = ++generation;
        let answer: SessionBootstrap;
        try {
          answer = await deps.api.session();
        } catch (failure) {
          if (mine !== generation) return;
          if (failure instanceof OfflineError) {
            const next = await offlineState(failure.detail);
            if (mine === generation) set(next);
          } else if (failure instanceof ApiError && failure.status === 401) {
            // The server refusing the session just restored from the store: it has ended there.
            if (restoring) await forgetUnreadableSession(ENDED_SESSION);
            else await toSignedOut();
          } else {
            set({ error: messageOf(failure) || "Could not load your workspace" });
          }
          return;
        }
        if (mine !== generation) return;
        await applySession(mine, answer);
      },

      async signIn(signInName, password) {
        set({ error: null });
        const name = parseSignInName(signInName);
        if (!name.ok) {
          set({ error: name.message });
          return;
        }
        // The workspace's first copy is sealed with the offline key, which a desktop window keeps
        // in the credential store: it is made while the sign-in is under way, not after it.
        deps.offlineCache.prepareKey();
        try {
          const client = await deps.getAuthClient();
          const { error } = await client.auth.signInWithPassword({
            email: deps.authEmailFor(name.value.username),
            password,
          });
          if (error && (await import("@supabase/supabase-js")).isAuthApiError(error)) {
            set({ error: signInRefusalMessage(error.message) });
            return;
          }
          if (error) throw error;
          watchSignOut(client);
        } catch (failure) {
          set({ error: signInTransportMessage(failure) });
          return;
        }
        await get().refresh();
      },

      async changePassword(newPassword) {
        set({ error: null });
        try {
          await deps.api.changePassword(newPassword);
        } catch (failure) {
          set({ error: messageOf(failure) || "That password was not accepted" });
          throw failure;
        }
        await get().refresh();
      },

      async signOut() {
        // The server-side revoke is best effort; this machine forgets the session in any case.
        const revoked = await deps
          .getAuthClient()
          .then(async (client) => !(await client.auth.signOut()).error)
          .catch(() => false);
        const forgetting = revoked ? Promise.resolve() : deps.forgetStoredSession();
        await toSignedOut({ pickedWorkspace: false, error: null });
        await forgetting;
      },

      async selectWorkspace(organizationId) {
        set({ pickedWorkspace: organizationId !== null });
        setActiveOrganization(organizationId);
        // Choosing again shows the workspaces the session holds: nothing is asked of a server that
        // answers only within a workspace, and nothing of the one left goes on asking.
        const bootstrap = get().bootstrap;
        if (organizationId === null && bootstrap) {
          ++generation;
          set({ bootstrap: { ...bootstrap, activeWorkspace: null } });
          return;
        }
        await get().refresh();
      },

      clearError() {
        set({ error: null });
      },

      requireActiveOrganization() {
        const organizationId = get().activeOrganizationId;
        if (!organizationId) throw new Error("no active organization");
        return organizationId;
      },
    };
  };

// What the first screen needs is here; the REST client, the contract's schemas and the backend
// client arrive with the first call that needs them.
const windowServices = () => import("./windowServices.js");
let services: Awaited<ReturnType<typeof windowServices>> | undefined;
const loadServices = async () => (services ??= await windowServices());
const api = () => loadServices().then((s) => s.apiClient);

/** The window's instances. */
const windowSessionDeps: SessionDeps = {
  getAuthClient: () => loadServices().then((s) => s.getAuthClient()),
  // Asked only once the auth client exists, so the services are there.
  authEmailFor: (signInName) => {
    if (!services) throw new Error("the sign-in services did not load");
    return services.authEmailFor(signInName);
  },
  storedSession: readStoredSession,
  firstScreenPainted: () => firstScreenPainted,
  api: {
    session: () => api().then((a) => a.session()),
    changePassword: (newPassword) => api().then((a) => a.changePassword(newPassword)),
    mailboxes: () => api().then((a) => a.mailboxes()),
    myWork: () => api().then((a) => a.myWork()),
    suggestions: () => api().then((a) => a.suggestions()),
    references: (filter) => api().then((a) => a.references(filter)),
    contactSummary: () => api().then((a) => a.contactSummary()),
    settingsOverview: () => api().then((a) => a.settingsOverview()),
  },

  // Calls made before the services arrive apply when they do, in the order made.
  setApiOrganization: (organizationId) => {
    if (services) services.setApiOrganization(organizationId);
    else void loadServices().then((s) => s.setApiOrganization(organizationId));
  },
  requestCache,
  offlineCache,
  setLocale,
  forgetStoredSession: () => SecureStorageAdapter.removeItem(AUTH_STORAGE_KEY),
  now: () => Date.now(),
};

export const useSessionStore = create<SessionStore>()(createSessionStore(windowSessionDeps));
