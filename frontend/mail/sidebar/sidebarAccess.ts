import type { ActiveWorkspace } from "../../core/contract/index.js";
import { workspaceHasCapability } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "../../shell/activeWorkspace.js";

/** What the member may do from the side bar, from the active workspace. */
export interface SidebarAccess {
  admin: boolean;
  canConnect: boolean;
  /** The workspace settings are the member's to open. */
  canOpenWorkspaceSettings: boolean;
  /** The settings page that explains a mailbox's state to this member. */
  settingsTarget: "mail" | "my-mail";
}

export function sidebarAccess(workspace: ActiveWorkspace | null): SidebarAccess {
  const role = workspace?.role;
  const admin = isOwnerOrAdmin(workspace);
  const holds = (capability: string) => workspaceHasCapability(workspace, capability);
  return {
    admin,
    canConnect: role === "OWNER" || holds("mailbox.connect"),
    canOpenWorkspaceSettings: role === "OWNER" || ["members.manage", "mailbox.grant", "ai.change_caps"].some(holds),
    settingsTarget: admin ? "mail" : "my-mail",
  };
}

export function useSidebarAccess(): SidebarAccess {
  return sidebarAccess(useSessionStore(activeWorkspaceOf));
}
