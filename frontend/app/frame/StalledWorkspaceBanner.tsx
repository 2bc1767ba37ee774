import type { WorkspaceSummary } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { Icon } from "../../styles/icons/Icon.js";

export interface StalledWorkspace {
  text: string;
  /** The first active workspace of the list to switch to, if any. */
  switchTo: WorkspaceSummary | null;
}

/** Why the active workspace does not sync, when its status is not ACTIVE. */
export function stalledWorkspace(workspaces: WorkspaceSummary[], activeId: string | null): StalledWorkspace | null {
  const active = workspaces.find((w) => w.organizationId === activeId);
  if (!active || active.status === "ACTIVE") return null;
  const text =
    active.status === "PENDING_DELETION"
      ? "This workspace is scheduled for deletion. Its mailboxes have stopped syncing, so nothing new will arrive here."
      : `This workspace is ${active.status.toLowerCase()}. Mail is not syncing.`;
  return { text, switchTo: workspaces.find((w) => w.status === "ACTIVE") ?? null };
}

export function StalledWorkspaceBanner() {
  const workspaces = useSessionStore((state) => state.bootstrap?.workspaces);
  const activeId = useSessionStore((state) => state.activeOrganizationId);
  const stalled = stalledWorkspace(workspaces ?? [], activeId);
  if (!stalled) return null;
  const { switchTo } = stalled;
  return (
    <div className="banner banner-warn stalled-workspace" role="status">
      <Icon name="alert" />
      <span>{stalled.text}</span>
      {switchTo && (
        <button
          type="button"
          className="link-button"
          onClick={() => void useSessionStore.getState().selectWorkspace(switchTo.organizationId)}
        >
          Switch to {switchTo.name}
        </button>
      )}
    </div>
  );
}
