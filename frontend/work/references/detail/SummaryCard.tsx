import type { ReferenceDetail } from "../../../core/contract/index.js";
import { formatDate } from "../../../shell/dates.js";
import { Icon } from "../../../styles/icons/Icon.js";

export const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

export function SummaryCard({ reference, refreshing }: { reference: ReferenceDetail; refreshing: boolean }) {
  const { memory } = reference;
  let body;
  if (memory) body = <p className="ref-summary">{memory.summary}</p>;
  else if (refreshing)
    body = (
      <p className="muted is-working">
        <span className="dot-pulse" aria-hidden="true" />
        Zarim is reading the linked mail and writing the summary…
      </p>
    );
  else body = <p className="muted">No summary yet. One is written automatically once at least two linked messages have been analysed.</p>;
  return (
    <section className="context-card ref-dash-summary">
      <div className="context-card-head">
        <span className="card-icon tone-blue">
          <Icon name="summarize" size={14} />
        </span>
        <strong>What this is</strong>
        {memory?.stale && <span className="chip chip-warn">needs refreshing</span>}
        {memory && (
          <span className="card-head-tools muted small">
            from {plural(memory.sourceEmailIds.length, "message")} · {formatDate(memory.generatedAt)}
          </span>
        )}
      </div>
      {body}
    </section>
  );
}
