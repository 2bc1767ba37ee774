import { apiClient } from "../api/index.js";
import { apiBase } from "../backend/settings.js";
import { connectorRunning, isDesktop, startConnector, stopConnector } from "../desktop/index.js";

const CHECK_MS = 30_000;
const RETRY_MS = 60_000;
const RENEWAL_MARGIN_MS = 30 * 60_000;

/** How the connector names this device to the backend. */
export function connectorDeviceLabel(): string {
  const agent = navigator.userAgent;
  const platform = agent.includes("Windows") ? "Windows" : agent.includes("Mac") ? "macOS" : "Linux";
  return `${platform} desktop`;
}

/** Whether the host reports a running connector; false outside the desktop shell and when the host cannot tell. */
export async function isConnectorRunning(): Promise<boolean> {
  if (!isDesktop()) return false;
  return connectorRunning().catch(() => false);
}

/**
 * Keeps the mail connector running with a fresh worker key while it lives: checks the host every
 * 30 s and starts a new connector when none runs or the key is within 30 minutes of expiry.
 * Does nothing outside the desktop shell.
 */
export class ConnectorSupervisor {
  private stopped = false;
  private started = false;
  private renewAt = 0;
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    if (!isDesktop()) {
      this.stopped = true;
      return;
    }
    void this.tick();
  }

  stop(): void {
    if (this.stopped) return;
    this.stopped = true;
    clearTimeout(this.timer);
    this.timer = undefined;
    if (this.started) void stopConnector().catch(() => {});
  }

  private async tick(): Promise<void> {
    this.timer = undefined;
    if (this.stopped) return;
    try {
      const keyIsFresh = Date.now() < this.renewAt;
      if (keyIsFresh && (await isConnectorRunning())) {
        this.schedule(CHECK_MS);
        return;
      }
      if (this.stopped) return;
      const device = connectorDeviceLabel();
      const session = await apiClient.connectorSession(device);
      if (this.stopped) return;
      await startConnector(apiBase, session.key, device);
      // A stop that came while the host was starting it must not leave this connector behind.
      if (this.stopped) {
        void stopConnector().catch(() => {});
        return;
      }
      this.started = true;
      this.renewAt = Date.parse(session.expiresAt) - RENEWAL_MARGIN_MS;
      this.schedule(CHECK_MS);
    } catch {
      this.schedule(RETRY_MS);
    }
  }

  private schedule(delay: number): void {
    if (this.stopped) return;
    this.timer = setTimeout(() => void this.tick(), delay);
  }
}
