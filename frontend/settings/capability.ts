import { workspaceHasCapability } from "../core/contract/index.js";
import { useSessionStore } from "../core/session/index.js";

/**
 * The one test by which the settings screens decide what the user may see and do. The active
 * workspace's capability list from the server decides when it holds anything; otherwise the role
 * table decides for the role the caller took from the same session.
 */
export function hasCapability(role: string | null | undefined, capability: string): boolean {
  const capabilities = useSessionStore.getState().bootstrap?.activeWorkspace?.capabilities ?? null;
  return workspaceHasCapability({ role, capabilities }, capability);
}
