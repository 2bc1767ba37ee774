import { beforeEach } from "vitest";
import { useMailStore, useWorkStore } from "../../../core/stores/index.js";
import { screenRig } from "../../../core/stores/testing/screenRig.js";
import type { StoreRig } from "../../../core/stores/testing/standinStores.js";
import { quietMailShell } from "../../../core/stores/testing/windowStores.js";
import type { PanelMessage } from "../../../core/windows/index.js";
import { initialDetachedPanelState } from "../../../shell/panels/detachedPanelStore.js";
import { useDetachedPanelStore } from "../../../shell/panels/index.js";

// The window's stores over a stand-in, renewed for each test with the rail's data loaded.

export interface RailWorld {
  rig: StoreRig;
  /** What the work store posted to the other windows. */
  posted: PanelMessage[];
  world(): StoreRig["harness"]["standin"]["state"]["world"];
}

/** The file's rail world: before each test a seeded world with fresh stores, caches and session; the mailboxes, work and queue loaded. */
export function railWorldPerFile(): RailWorld {
  const posted: PanelMessage[] = [];
  const rig = screenRig({ shell: quietMailShell, post: (message) => posted.push(message) });
  beforeEach(async () => {
    posted.length = 0;
    useDetachedPanelStore.setState(initialDetachedPanelState);
    const work = useWorkStore.getState();
    await Promise.all([useMailStore.getState().loadMailboxes(), work.loadMyWork(), work.loadReferences(), work.loadSuggestions()]);
    rig.calls.length = 0;
  });
  return { rig, posted, world: () => rig.harness.standin.state.world };
}
