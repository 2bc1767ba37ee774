import { useEffect } from "react";
import { ConnectorSupervisor } from "../core/connector/index.js";
import { currentWindowLabel } from "../core/desktop/index.js";
import { subscribeMailboxSync } from "../core/realtime/index.js";
import { useSessionStore } from "../core/session/sessionStore.js";
import { useMailStore } from "../core/stores/index.js";

/**
 * Runs the mailbox sync subscription and the connector supervisor in the window "main" while an
 * organisation is active; a change of organisation stops both before they start anew.
 */
export function useBackgroundServices(): void {
  const organizationId = useSessionStore((state) => state.activeOrganizationId);
  useEffect(() => {
    if (!organizationId || (currentWindowLabel() ?? "main") !== "main") return;
    const sync = subscribeMailboxSync(organizationId, () => void useMailStore.getState().refresh().catch(() => {}));
    const supervisor = new ConnectorSupervisor();
    return () => {
      sync.stop();
      supervisor.stop();
    };
  }, [organizationId]);
}
