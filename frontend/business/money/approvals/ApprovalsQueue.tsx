import { useRef, useState, type FocusEvent } from "react";
import type { Approval } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatCurrencyMoney } from "../../../core/money/index.js";
import { useManagementStore, useNavigationStore, type ApprovalFilter } from "../../../core/stores/index.js";
import { firstStop, useFocusStays } from "../../../shell/focusMoves.js";
import { FailureLine } from "../../../shell/FailureLine.js";
import { ErrorState, StateCard } from "../../../shell/StateCards.js";
import { useDecidedRows } from "../../../shell/useDecidedRows.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { useApprovalCounts, useApprovals } from "../moneyReads.js";
import { approvalFacts, approvalKindLabel, approvalStateTone } from "./approvalTexts.js";

const filters: [ApprovalFilter, string][] = [
  ["mine", "Waiting on me"],
  ["pending", "All open"],
  ["all", "Everything"],
];

const INVALIDATED = "A material field changed after this was decided, so the decision no longer stands.";

function openPayment(paymentId: string) {
  // Only the money area's list, which the user is taken to, picks the payment up.
  useNavigationStore.getState().focusPayment(paymentId);
  void useManagementStore.getState().openMoney("payables");
}

function ApprovalRow({ approval, now, reasonOpen, onDecided, onReject, onCloseReason }: {
  approval: Approval;
  now: number;
  reasonOpen: boolean;
  onDecided: (approvalId: string) => void;
  onReject: () => void;
  onCloseReason: () => void;
}) {
  const [reason, setReason] = useState("");
  // A second click while the first is under way decides nothing more.
  const write = useWrite();
  const deciding = write.running !== null;
  const decide = async (decision: "APPROVE" | "REJECT", note: string | null) => {
    const outcome = await write.run(true, (api) => api.decideApproval(approval.id, decision, note), { fallback: "That decision could not be recorded" });
    if (outcome.done) onDecided(approval.id);
  };
  const reject = async () => {
    await decide("REJECT", reason.trim());
    onCloseReason();
  };
  const actionable = approval.state === "PENDING" && approval.isMine;
  return (
    <li className={`approval-row tone-${approvalStateTone(approval.state)}`} aria-busy={deciding || undefined}>
      <div className="approval-main">
        <div className="approval-title">
          <span className="chip">{approvalKindLabel(approval.type)}</span>
          <strong>{approval.title}</strong>
          {approval.totalSteps > 1 && (
            <span className="muted small">
              step {approval.step} of {approval.totalSteps}
            </span>
          )}
        </div>
        {approval.summary && <span className="muted small">{approval.summary}</span>}
        <div className="approval-meta">
          {approvalFacts(approval, now).map((fact) => (
            <span key={fact}>{fact}</span>
          ))}
        </div>
        {approval.invalidatedAt && (
          <div className="banner banner-warn small">{approval.invalidatedReason ? `${INVALIDATED} ${approval.invalidatedReason}` : INVALIDATED}</div>
        )}
        <FailureLine text={write.error} />
      </div>
      <div className="approval-side">
        {approval.amountMinor !== null && approval.currency && <span className="approval-amount">{formatCurrencyMoney(approval.amountMinor, approval.currency)}</span>}
        <span className={`status-chip tone-${approvalStateTone(approval.state)}`}>{approval.state.toLowerCase()}</span>
        {actionable && !reasonOpen && (
          <div className="approval-actions">
            <button type="button" className="btn btn-primary btn-small" disabled={deciding} onClick={() => void decide("APPROVE", null)}>
              Approve
            </button>
            <button
              type="button"
              className="btn btn-secondary btn-small"
              disabled={deciding}
              onClick={() => {
                setReason("");
                onReject();
              }}
            >
              Reject
            </button>
          </div>
        )}
        {actionable && reasonOpen && (
          <div className="approval-reason">
            <input autoFocus value={reason} placeholder="Why not?" aria-label="Reason" onChange={(event) => setReason(event.target.value)} />
            <button type="button" className="btn btn-danger btn-small" disabled={deciding || reason.trim() === ""} onClick={() => void reject()}>
              Reject
            </button>
            <button type="button" className="btn btn-secondary btn-small" onClick={onCloseReason}>
              Cancel
            </button>
          </div>
        )}
        {approval.paymentId ? (
          <button type="button" className="link-button small" onClick={() => openPayment(approval.paymentId as string)}>
            Open the payment
          </button>
        ) : (
          approval.recordId && (
            <button type="button" className="link-button small" onClick={() => void useManagementStore.getState().openRecord(approval.recordId as string)}>
              Open the record
            </button>
          )
        )}
      </div>
    </li>
  );
}

/** Decisions on consequential actions, for the people they are assigned to. */
export function ApprovalsQueue() {
  const filter = useManagementStore((s) => s.approvalFilter);
  const read = useApprovals(filter);
  const countsRead = useApprovalCounts();
  // A failed counts read leaves the head without counts while the list still shows.
  const counts = countsRead.failed ? undefined : countsRead.data;
  const { shown: approvals, onDecided } = useDecidedRows(read.failed ? [] : read.data);
  const [reasonFor, setReasonFor] = useState<string | null>(null);
  // Due texts count from when the page opened.
  const [now] = useState(() => Date.now());
  // A decided row leaves the list: the focus goes on to the row that takes its place, once decided.
  const list = useRef<HTMLUListElement>(null);
  const focusedRow = useRef(0);
  const noteRow = (event: FocusEvent<HTMLUListElement>) => {
    const row = event.target.closest("li");
    if (row) focusedRow.current = [...event.currentTarget.children].indexOf(row);
  };
  useFocusStays(list, (rows) => {
    const row = rows.children[Math.min(focusedRow.current, rows.children.length - 1)];
    return row instanceof HTMLElement && row.getAttribute("aria-busy") !== "true" ? firstStop(row) : null;
  });

  const refresh = () => {
    read.reload();
    countsRead.reload();
  };
  const body = () => {
    if (read.failed) return <ErrorState message={errorText(read.error, "The decisions could not be loaded")} onRetry={refresh} />;
    if (approvals.length === 0 && !read.loading)
      return (
        <StateCard
          icon="shield"
          title="No decisions waiting"
          body="A decision appears here when a payment goes over the amount your workspace decided somebody has to sign off. Set that amount under Setup, in Payments and approvals."
        />
      );
    return (
      <ul ref={list} className="approval-list" onFocus={noteRow}>
        {approvals.map((approval) => (
          <ApprovalRow
            key={approval.id}
            approval={approval}
            now={now}
            reasonOpen={reasonFor === approval.id}
            onDecided={onDecided}
            onReject={() => setReasonFor(approval.id)}
            onCloseReason={() => setReasonFor(null)}
          />
        ))}
      </ul>
    );
  };
  return (
    <div className="view-pane">
      <div className="view-head">
        <p>{counts ? `${counts.mine} waiting on you · ${counts.pending} open in the workspace` : "Decisions on consequential actions. Zarim never makes one for you."}</p>
        <div className="view-head-actions">
          <div className="segmented">
            {filters.map(([key, label]) => (
              <button key={key} type="button" className={key === filter ? "is-active" : undefined} onClick={() => useManagementStore.getState().setApprovalFilter(key)}>
                {label}
              </button>
            ))}
          </div>
          <button type="button" className="btn btn-secondary btn-small" disabled={read.loading} onClick={refresh}>
            <Icon name="refresh" />
            {read.loading ? "Reading…" : "Refresh"}
          </button>
        </div>
      </div>
      {body()}
    </div>
  );
}
