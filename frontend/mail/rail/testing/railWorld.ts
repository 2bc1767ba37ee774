import type { ApiClient } from "../../../core/api/index.js";
import { useSessionStore } from "../../../core/session/index.js";
import { useMailStore, useManagementStore, useWorkStore } from "../../../core/stores/index.js";
import { mailStoreCreator } from "../../../core/stores/mailStore.js";
import { managementStoreCreator } from "../../../core/stores/managementStore.js";
import { startStoreRig, type StoreRig } from "../../../core/stores/testing/standinStores.js";
import { workStoreCreator } from "../../../core/stores/workStore.js";
import type { PanelMessage } from "../../../core/windows/index.js";
import { initialDetachedPanelState } from "../../../shell/panels/detachedPanelStore.js";
import { useDetachedPanelStore } from "../../../shell/panels/index.js";

// The window's stores rebuilt over a stand-in for each test, with the signed-in member's session;
// the test file routes the window's `apiClient` to `world.api` (see `routedApi.ts`).

export interface RailWorld {
  rig: StoreRig;
  /** What the stores posted on the bus. */
  posted: PanelMessage[];
  /** The operations as the stores and screens call them. */
  api: ApiClient;
  /** A seeded world with fresh stores, caches and session; the mailboxes, work and queue loaded. */
  renew(): Promise<void>;
  /** The work store again, keeping what it holds, with a clock `ms` ahead of the page's. */
  clockAhead(ms: number): void;
  world(): StoreRig["harness"]["standin"]["state"]["world"];
}

export async function startRailWorld(login = "lhf-mira"): Promise<RailWorld> {
  const rig = await startStoreRig(login);
  const posted: PanelMessage[] = [];
  const shell = { isPanelWindow: () => false, postPanelMessage: () => {}, focusMainWindow: async () => {}, showNewMailNotice: async () => {} };
  const rebuild = <S>(store: { setState(state: S, replace: true): void; getState(): S }, creator: (set: never, get: never, api: never) => S) =>
    store.setState(creator(store.setState as never, store.getState as never, store as never), true);
  return {
    rig,
    posted,
    api: rig.context.api,
    world: () => rig.harness.standin.state.world,
    async renew() {
      rig.renew();
      posted.length = 0;
      rebuild(useMailStore, mailStoreCreator(rig.context, shell));
      rebuild(useWorkStore, workStoreCreator(rig.context, (message) => posted.push(message)));
      rebuild(useManagementStore, managementStoreCreator(rig.context));
      useDetachedPanelStore.setState(initialDetachedPanelState);
      const bootstrap = await rig.context.api.session();
      useSessionStore.setState({ status: "ready", bootstrap, activeOrganizationId: bootstrap.activeWorkspace?.organizationId ?? null });
      const work = useWorkStore.getState();
      await Promise.all([useMailStore.getState().loadMailboxes(), work.loadMyWork(), work.loadReferences(), work.loadSuggestions()]);
      rig.calls.length = 0;
    },
    clockAhead(ms) {
      const held = useWorkStore.getState();
      rebuild(useWorkStore, workStoreCreator({ ...rig.context, now: () => Date.now() + ms }, (message) => posted.push(message)));
      useWorkStore.setState({ buckets: held.buckets, references: held.references, suggestions: held.suggestions });
    },
  };
}
