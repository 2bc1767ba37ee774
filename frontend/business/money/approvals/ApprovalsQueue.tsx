import { useEffect, useRef, useState, type FocusEvent } from "react";
import { useShallow } from "zustand/react/shallow";
import type { Approval } from "../../../core/contract/index.js";
import { formatCurrencyMoney } from "../../../core/money/index.js";
import { useManagementStore, useNavigationStore, type ApprovalFilter } from "../../../core/stores/index.js";
import { firstStop, useFocusStays } from "../../../shell/focusMoves.js";
import { StateCard } from "../../../shell/StateCards.js";
import { Icon } from "../../../styles/icons/Icon.js";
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

function ApprovalRow({ approval, now, reasonOpen, deciding, onReject, onCloseReason }: {
  approval: Approval;
  now: number;
  reasonOpen: boolean;
  deciding: boolean;
  onReject: () => void;
  onCloseReason: () => void;
}) {
  const [reason, setReason] = useState("");
  const decide = useManagementStore((s) => s.decideApproval);
  const reject = async () => {
    await decide(approval.id, "REJECT", reason.trim());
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
      </div>
      <div className="approval-side">
        {approval.amountMinor !== null && approval.currency && <span className="approval-amount">{formatCurrencyMoney(approval.amountMinor, approval.currency)}</span>}
        <span className={`status-chip tone-${approvalStateTone(approval.state)}`}>{approval.state.toLowerCase()}</span>
        {actionable && !reasonOpen && (
          <div className="approval-actions">
            <button type="button" className="btn btn-primary btn-small" disabled={deciding} onClick={() => void decide(approval.id, "APPROVE")}>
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
  const { approvals, loading, counts, filter, deciding } = useManagementStore(
    useShallow((s) => ({ approvals: s.approvals, loading: s.approvalsLoading, counts: s.approvalCounts, filter: s.approvalFilter, deciding: s.deciding })),
  );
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

  useEffect(() => {
    void useManagementStore.getState().loadApprovals();
  }, []);

  const store = useManagementStore.getState;
  return (
    <div className="view-pane">
      <div className="view-head">
        <p>{counts ? `${counts.mine} waiting on you · ${counts.pending} open in the workspace` : "Decisions on consequential actions. Zarim never makes one for you."}</p>
        <div className="view-head-actions">
          <div className="segmented">
            {filters.map(([key, label]) => (
              <button key={key} type="button" className={key === filter ? "is-active" : undefined} onClick={() => void store().setApprovalFilter(key)}>
                {label}
              </button>
            ))}
          </div>
          <button type="button" className="btn btn-secondary btn-small" disabled={loading} onClick={() => void store().loadApprovals()}>
            <Icon name="refresh" />
            {loading ? "Reading…" : "Refresh"}
          </button>
        </div>
      </div>
      {approvals.length === 0 && !loading ? (
        <StateCard
          icon="shield"
          title="No decisions waiting"
          body="A decision appears here when a payment goes over the amount your workspace decided somebody has to sign off. Set that amount under Setup, in Payments and approvals."
        />
      ) : (
        <ul ref={list} className="approval-list" onFocus={noteRow}>
          {approvals.map((approval) => (
            <ApprovalRow
              key={approval.id}
              approval={approval}
              now={now}
              reasonOpen={reasonFor === approval.id}
              deciding={deciding.includes(approval.id)}
              onReject={() => setReasonFor(approval.id)}
              onCloseReason={() => setReasonFor(null)}
            />
          ))}
        </ul>
      )}
    </div>
  );
}
