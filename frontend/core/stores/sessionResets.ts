import { useSessionStore, type SessionState } from "../session/index.js";
import { useDigestPoller } from "./digestPoller.js";
import { useMailStore } from "./mailStore.js";
import { useManagementStore } from "./managementStore.js";
import { useNavigationStore } from "./navigationStore.js";
import { useWorkStore } from "./workStore.js";

interface Resettable {
  getState(): { reset(): void };
}

interface SessionSource {
  subscribe(listener: (state: SessionState, previous: SessionState) => void): () => void;
}

/**
 * Empties the stores whenever the active organisation changes and whenever the session becomes
 * signed out, so that nothing of the previous organisation or user stays on screen.
 */
export function resetStoresOnSessionChange(
  session: SessionSource = useSessionStore,
  stores: readonly Resettable[] = [useNavigationStore, useMailStore, useWorkStore, useDigestPoller, useManagementStore],
): () => void {
  return session.subscribe((state, previous) => {
    const switched = state.activeOrganizationId !== previous.activeOrganizationId;
    const signedOut = state.status === "signed_out" && previous.status !== "signed_out";
    if (switched || signedOut) for (const store of stores) store.getState().reset();
  });
}
