import { useSessionStore } from "../../core/session/sessionStore.js";
import type { useManagementStore as WorkspaceStore } from "../../core/stores/managementStore.js";
import { activeWorkspaceOf, hasBusinessModule } from "../activeWorkspace.js";
import { keyed, type Command } from "./command.js";

/** Whether the active workspace has the Business module, read when asked. */
export const businessOn = (): boolean => hasBusinessModule(activeWorkspaceOf(useSessionStore.getState()));

// Bound on every screen, the sign-in screen too, so the workspace store arrives on first use;
// once it is here the key acts at once.
let workspaceStore: typeof WorkspaceStore | undefined;

/** The workspace store, fetched once. */
export async function loadWorkspaceStore(): Promise<typeof WorkspaceStore> {
  workspaceStore ??= (await import("../../core/stores/managementStore.js")).useManagementStore;
  return workspaceStore;
}

export const switchWorkspace: Command = {
  ...keyed("switch-workspace"),
  enabled: businessOn,
  run: () => {
    if (workspaceStore) workspaceStore.getState().toggleWorkspace();
    else void loadWorkspaceStore().then((store) => store.getState().toggleWorkspace());
  },
};
