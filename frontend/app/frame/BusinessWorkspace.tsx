import { onFirstUse } from "../../shell/onFirstUse.js";
import { loadSupportModal } from "./supportModal.js";

const ManagementShell = onFirstUse(() => import("../../business/index.js").then((m) => m.ManagementShell));

/** The Business pane's content: the workspace's frame, behind a placeholder while its code arrives. */
export function BusinessWorkspace() {
  return <ManagementShell loadSupportModal={loadSupportModal} />;
}
