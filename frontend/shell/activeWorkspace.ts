import type { ActiveWorkspace } from "../core/contract/index.js";
import { useSessionStore, type SessionStore } from "../core/session/sessionStore.js";

export const activeWorkspaceOf = (state: Pick<SessionStore, "bootstrap">): ActiveWorkspace | null =>
  state.bootstrap?.activeWorkspace ?? null;

export const hasBusinessModule = (workspace: ActiveWorkspace | null): boolean => workspace?.modules.includes("management") ?? false;

export const isOwnerOrAdmin = (workspace: ActiveWorkspace | null): boolean => workspace?.role === "OWNER" || workspace?.role === "ADMIN";

/** Whether the active workspace has the Business module. */
export const useHasBusiness = (): boolean => useSessionStore((state) => hasBusinessModule(activeWorkspaceOf(state)));

/** Whether the member is the active workspace's owner or an administrator. */
export const useIsOwnerOrAdmin = (): boolean => useSessionStore((state) => isOwnerOrAdmin(activeWorkspaceOf(state)));
