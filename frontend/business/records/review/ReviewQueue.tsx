import { useEffect, useRef, useState } from "react";
import type { ReviewItem } from "../../../core/contract/index.js";
import { useManagementStore } from "../../../core/stores/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatRelativeDay } from "../../../shell/dates.js";
import { FailureLine } from "../../../shell/FailureLine.js";
import { ErrorState } from "../../../shell/StateCards.js";
import { useDecidedRows } from "../../../shell/useDecidedRows.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { useReviewItems } from "../recordReads.js";

const kindLabels = new Map<string, string>([
  ["RECORD_PROPOSAL", "New record"],
  ["RECORD_FIELD", "Field change"],
  ["DOCUMENT_CLASSIFICATION", "Document"],
  ["DUPLICATE", "Possible duplicate"],
  ["DATA_QUALITY", "Data quality"],
  ["RATE_CHANGE", "Rate change"],
  ["IMPORT_ROW", "Imported row"],
]);

const payloadText = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);
const asText = (value: unknown) => (typeof value === "string" ? value : JSON.stringify(value));

/** Who proposed an item: a rule, a named model, or the service itself. */
const proposer = (model: string | null) => (model === "deterministic" ? "found by a rule" : (model ?? "Zarim"));

function ReviewBody({ item }: { item: ReviewItem }) {
  if (item.kind === "DUPLICATE") {
    return (
      <div className="review-body">
        <p>
          <strong>{payloadText(item.payload.duplicateTitle) ?? "A record"}</strong> looks like a copy of <strong>{payloadText(item.payload.primaryTitle) ?? "another"}</strong> — they share{" "}
          {payloadText(item.payload.reason) ?? "something"}.
        </p>
        <p className="muted small">Accepting archives the copy and points it at the original. Neither row is destroyed and the decision is in the record&apos;s history.</p>
      </div>
    );
  }
  const fields = item.payload.fields;
  const entries = typeof fields === "object" && fields !== null && !Array.isArray(fields) ? Object.entries(fields) : [];
  return (
    <div className="review-body">
      {entries.length > 0 ? (
        <ul className="change-list">
          {entries.map(([name, value]) => (
            <li key={name}>
              <span className="muted">{name}</span> <strong>{asText(value)}</strong>
            </li>
          ))}
        </ul>
      ) : (
        <p className="muted small">{JSON.stringify(item.payload).slice(0, 300)}</p>
      )}
    </div>
  );
}

type Running = { item: string; decision: "ACCEPT" | "REJECT" } | "scan";

/** Proposals waiting for a person: each accepted or rejected, and a scan for duplicate companies. */
export function ReviewQueue() {
  const read = useReviewItems();
  const { shown: review, onDecided } = useDecidedRows(read.failed ? [] : read.data);
  const reviewLoading = read.data === undefined && !read.failed;
  // One write at a time: every button that would start another waits while it runs.
  const write = useWrite<Running>();
  const running = write.running;
  const [found, setFound] = useState<number | null>(null);
  // When each item was first drawn on this showing of the page.
  const shownAt = useRef(new Map<string, number>());
  const store = useManagementStore.getState;

  useEffect(() => {
    for (const item of review) if (!shownAt.current.has(item.id)) shownAt.current.set(item.id, Date.now());
  }, [review]);

  const decide = async (item: ReviewItem, decision: "ACCEPT" | "REJECT") => {
    const latencyMs = Math.max(0, Date.now() - (shownAt.current.get(item.id) ?? Date.now()));
    const decided = await write.run({ item: item.id, decision }, (api) => api.managementDecideReview(item.id, { decision, latencyMs, note: null }), {
      fallback: "That decision could not be recorded",
    });
    if (decided.done) onDecided(item.id);
  };
  const scan = async () => {
    const scanned = await write.run("scan", (api) => api.managementScan(), { fallback: "The check could not be run" });
    if (scanned.done) setFound(scanned.value.found);
  };

  const waiting = read.failed ? null : reviewLoading ? "Loading…" : review.length === 0 ? "Nothing is waiting on you." : `${review.length} waiting on you.`;
  return (
    <div className="records-view">
      <div className="records-head">
        <div>
          <h1>Review</h1>
          {waiting && <p className="muted small">{waiting}</p>}
        </div>
        <div className="records-actions">
          <WriteButton className="btn btn-secondary" busy={running === "scan"} busyLabel="Checking…" disabled={running !== null} onClick={() => void scan()}>
            <Icon name="refresh" size={14} /> Check for duplicates
          </WriteButton>
        </div>
      </div>
      {found !== null && (
        <p className="muted">
          {found === 0 ? "Nothing new. No two companies share a tax ID or a name." : `${found} possible duplicate${found === 1 ? "" : "s"} added below.`}
        </p>
      )}
      <FailureLine text={write.error} />
      {read.failed ? (
        <ErrorState message={errorText(read.error, "What waits for review could not be loaded")} onRetry={read.reload} />
      ) : review.length === 0 && !reviewLoading ? (
        <div className="empty-state">
          <h3>Nothing to review</h3>
          <p>
            Zarim never changes business data on its own. When it has something to propose — a duplicate, a document it recognised, a figure it read off an invoice — it waits here until
            you decide.
          </p>
        </div>
      ) : (
        <ul className="review-list">
          {review.map((item) => {
            const deciding = running !== null && running !== "scan" && running.item === item.id ? running.decision : null;
            return (
              <li key={item.id} className="review-item">
                <div className="review-head">
                  <span className="tag-chip">{kindLabels.get(item.kind) ?? item.kind}</span>
                  {item.confidence !== null && <span>{Math.round(item.confidence * 100)}% confident</span>}
                  <span className="muted small">
                    {proposer(item.model)} · {formatRelativeDay(item.createdAt)}
                  </span>
                </div>
                <ReviewBody item={item} />
                <div className="review-actions">
                  <WriteButton className="btn btn-primary" busy={deciding === "ACCEPT"} busyLabel="Accepting…" disabled={running !== null} onClick={() => void decide(item, "ACCEPT")}>
                    Accept
                  </WriteButton>
                  <WriteButton className="btn btn-secondary" busy={deciding === "REJECT"} busyLabel="Rejecting…" disabled={running !== null} onClick={() => void decide(item, "REJECT")}>
                    Reject
                  </WriteButton>
                  {item.recordId && (
                    <button type="button" className="link-button small" onClick={() => void store().openRecord(item.recordId ?? "")}>
                      Open the record
                    </button>
                  )}
                </div>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
