import { useSessionStore } from "../core/session/sessionStore.js";
import { useManagementStore } from "../core/stores/index.js";
import { NoticeStack } from "./NoticeStack.js";
import { UpdateNotice } from "./update/index.js";
import { useWindowLayouts } from "./windowLayouts.js";
import { WorkspaceShown } from "./workspaceShown.js";

const paneClass = (shown: boolean) => (shown ? "workspace-pane" : "workspace-pane is-hidden");

/**
 * The update notice, the notices and the two workspace panes; a pane once mounted is only hidden,
 * never unmounted, and what it holds knows whether it is shown.
 */
export function MainLayout() {
  const { MailWorkspace, BusinessWorkspace } = useWindowLayouts();
  const hasManagement = useSessionStore((state) => state.bootstrap?.activeWorkspace?.modules.includes("management") ?? false);
  const workspace = useManagementStore((state) => state.workspace);
  const everOpened = useManagementStore((state) => state.everOpened);
  return (
    <>
      <UpdateNotice />
      <NoticeStack />
      <div className={paneClass(workspace === "mail")} data-pane="mail">
        <WorkspaceShown value={workspace === "mail"}>
          <MailWorkspace />
        </WorkspaceShown>
      </div>
      {hasManagement && everOpened && (
        <div className={paneClass(workspace === "management")} data-pane="management">
          <WorkspaceShown value={workspace === "management"}>
            <BusinessWorkspace />
          </WorkspaceShown>
        </div>
      )}
    </>
  );
}
