import type { WorkspaceSummary } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { Icon } from "../../styles/icons/Icon.js";
import { AuthCard } from "./AuthCard.js";

function dyingLine(status: WorkspaceSummary["status"]): string {
  return status === "PENDING_DELETION" ? "being deleted · mail stopped syncing" : `${status.toLowerCase()} · mail stopped syncing`;
}

function WorkspaceRow({ workspace }: { workspace: WorkspaceSummary }) {
  const selectWorkspace = useSessionStore((state) => state.selectWorkspace);
  const active = workspace.status === "ACTIVE";
  return (
    <li>
      <button
        type="button"
        className={active ? "workspace-row" : "workspace-row is-dying"}
        disabled={!active}
        title={active ? undefined : "This workspace is being deleted and no longer receives mail"}
        onClick={() => void selectWorkspace(workspace.organizationId)}
      >
        <span className="workspace-avatar">
          <Icon name="building" size={16} />
        </span>
        <span className="workspace-meta">
          <strong>{workspace.name}</strong>
          <span className="muted">{active ? workspace.role.toLowerCase() : dyingLine(workspace.status)}</span>
        </span>
        {active && <Icon name="chevronRight" size={16} />}
      </button>
    </li>
  );
}

export function WorkspaceChooser() {
  const bootstrap = useSessionStore((state) => state.bootstrap);
  const signOut = useSessionStore((state) => state.signOut);
  return (
    <AuthCard wide>
      <h1>Choose a workspace</h1>
      <p className="auth-sub">{`Signed in as ${bootstrap?.user.username ?? ""}. Your data never crosses between workspaces.`}</p>
      <ul className="workspace-list">
        {bootstrap?.workspaces.map((workspace) => (
          <WorkspaceRow key={workspace.organizationId} workspace={workspace} />
        ))}
      </ul>
      <button type="button" className="link-button" onClick={() => void signOut()}>
        Sign out
      </button>
    </AuthCard>
  );
}
