import { useMailStore, useWorkStore } from "../../../core/stores/index.js";
import { startStoreRig, type StoreRig } from "../../../core/stores/testing/standinStores.js";
import { installStandinWindow, quietMailShell } from "../../../core/stores/testing/windowStores.js";
import type { PanelMessage } from "../../../core/windows/index.js";
import { initialDetachedPanelState } from "../../../shell/panels/detachedPanelStore.js";
import { useDetachedPanelStore } from "../../../shell/panels/index.js";

// The window's stores over a stand-in, renewed for each test with the rail's data loaded. The test
// file mocks the API module as `core/stores/testing/windowApi.ts` shows.

export interface RailWorld {
  rig: StoreRig;
  /** What the work store posted to the other windows. */
  posted: PanelMessage[];
  /** A seeded world with fresh stores, caches and session; the mailboxes, work and queue loaded. */
  renew(): Promise<void>;
  world(): StoreRig["harness"]["standin"]["state"]["world"];
}

export async function startRailWorld(): Promise<RailWorld> {
  const rig = await startStoreRig();
  const posted: PanelMessage[] = [];
  return {
    rig,
    posted,
    world: () => rig.harness.standin.state.world,
    async renew() {
      posted.length = 0;
      await installStandinWindow(rig, quietMailShell, (message) => posted.push(message));
      useDetachedPanelStore.setState(initialDetachedPanelState);
      const work = useWorkStore.getState();
      await Promise.all([useMailStore.getState().loadMailboxes(), work.loadMyWork(), work.loadReferences(), work.loadSuggestions()]);
      rig.calls.length = 0;
    },
  };
}
