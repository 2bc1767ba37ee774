import { useReachability } from "../../core/connection/reachability.js";
import { useMailStore } from "../../core/stores/index.js";
import { useManagementOverview, useReviewItems } from "../records/recordReads.js";
import { useApprovalCounts } from "../money/moneyReads.js";

/** The Business workspace's footer: what the workspace counts, and the connection state. */
export function ManagementStatusBar() {
  const overview = useManagementOverview();
  const records = overview.failed ? 0 : (overview.data?.objectTypes ?? []).reduce((sum, type) => sum + (type.recordCount ?? 0), 0);
  const reviewRead = useReviewItems();
  const review = reviewRead.failed ? 0 : (reviewRead.data?.length ?? 0);
  const counts = useApprovalCounts();
  const decisions = counts.failed ? 0 : (counts.data?.mine ?? 0);
  const mailOffline = useMailStore((s) => s.offline);
  const unreachable = useReachability((s) => s.unreachable);
  const offline = mailOffline || unreachable;
  return (
    <footer className="statusbar">
      {records > 0 && <span>{new Intl.NumberFormat().format(records)} records</span>}
      {review > 0 && <span>{review} to review</span>}
      {decisions > 0 && <span>{decisions} to decide</span>}
      <span className="statusbar-spacer" />
      <span className={offline ? "statusbar-state is-offline" : "statusbar-state is-online"}>
        <span className="statusbar-dot" />
        {offline ? "Offline" : "Connected"}
      </span>
    </footer>
  );
}
