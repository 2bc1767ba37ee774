import { lazy, Suspense } from "react";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { loadSupportModal } from "./supportModal.js";

const ManagementShell = lazy(() => import("../../business/index.js").then((m) => ({ default: m.ManagementShell })));

/** The Business pane's content: the workspace's frame, behind a placeholder while its code arrives. */
export function BusinessWorkspace() {
  return (
    <Suspense fallback={<ViewSkeleton />}>
      <ManagementShell loadSupportModal={loadSupportModal} />
    </Suspense>
  );
}
