import { memo, useCallback, useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import { checkFields, MarkBatchPaidRequest, type BatchCandidate, type PaymentBatch } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatCurrencyMoney, todayIsoDate } from "../../../core/money/index.js";
import { useManagementStore } from "../../../core/stores/index.js";
import { formatDate } from "../../../shell/dates.js";
import { FailureLine } from "../../../shell/FailureLine.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WindowedRows, type RowPlace } from "../../../shell/windowedList/index.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import {
  bankFileColumns,
  blockedCount,
  candidateTitle,
  createdText,
  defaultRunName,
  initialColumns,
  isBlocked,
  itemCountText,
  orderedColumns,
  paidText,
  selectionTotals,
  shownWarnings,
  type BankFileColumn,
} from "./paymentRuns.js";
import { usePaymentBatches } from "../moneyReads.js";
import { exportRunFile } from "./runFile.js";

type RunWrite = "create" | "export" | "paid";

const runTones: Readonly<Record<string, string>> = { CLOSED: "ok", EXPORTED: "info", CANCELLED: "neutral" };

/** Height in pixels of a candidate's row before it is drawn. */
const CANDIDATE_ROW = 42;
const candidateKey = (candidate: BatchCandidate) => candidate.id;

const toggled = <T,>(set: ReadonlySet<T>, value: T) => {
  const next = new Set(set);
  if (!next.delete(value)) next.add(value);
  return next;
};

interface CandidateRowProps {
  candidate: BatchCandidate;
  columns: ReadonlySet<BankFileColumn>;
  selected: boolean;
  place: RowPlace;
  onToggle: (candidateId: string) => void;
}

// Drawn again only when its own candidate, tick or the file's columns change: a tick repaints one row.
const CandidateRow = memo(function CandidateRow({ candidate, columns, selected, place, onToggle }: CandidateRowProps) {
  const warnings = shownWarnings(candidate, columns);
  return (
    <tr {...place} className={selected ? "is-selected" : undefined}>
      <td>
        <input type="checkbox" checked={selected} aria-label={`Include ${candidateTitle(candidate)}`} onChange={() => onToggle(candidate.id)} />
      </td>
      <td>{candidate.payee ?? <span className="muted">no payee</span>}</td>
      <td>{candidateTitle(candidate)}</td>
      <td>{candidate.documentNumber ?? "—"}</td>
      <td className="col-right">{formatCurrencyMoney(candidate.amountMinor, candidate.currency)}</td>
      <td className="col-nowrap">{candidate.dueDate ? formatDate(candidate.dueDate) : <span className="muted">no date</span>}</td>
      <td>
        {warnings.length === 0 ? (
          <span className="status-chip tone-ok">complete</span>
        ) : (
          warnings.map((warning) => (
            <span key={warning.field} className={`chip${warning.blocking ? " is-overdue" : ""}`}>
              {warning.message}
            </span>
          ))
        )}
      </td>
    </tr>
  );
});

function RunRow({ run, busy, running, paying, paidOn, onPaidOn, onMarkPaid, onCancel, onExport, onConfirm }: {
  run: PaymentBatch;
  /** One of the page's writes runs. */
  busy: boolean;
  /** The page's running write, when it is this run's. */
  running: RunWrite | null;
  paying: boolean;
  paidOn: string;
  onPaidOn: (day: string) => void;
  onMarkPaid: () => void;
  onCancel: () => void;
  onExport: () => void;
  onConfirm: () => void;
}) {
  return (
    <li>
      <div className="panel-list-main">
        <strong>{run.name}</strong>
        <span className="muted small">
          {itemCountText(run.itemCount)} · {formatCurrencyMoney(run.totalMinor, run.currency ?? "EUR")}
          {run.exportedAt && ` · exported ${formatDate(run.exportedAt)}`}
        </span>
      </div>
      <div className="panel-list-side">
        <span className={`status-chip tone-${runTones[run.state] ?? "warn"}`}>{run.state.toLowerCase()}</span>
        {run.state === "OPEN" && (
          <WriteButton className="btn btn-secondary btn-small" busy={running === "export"} busyLabel="Exporting…" disabled={busy} onClick={onExport}>
            <Icon name="download" />
            Export CSV
          </WriteButton>
        )}
        {run.state === "EXPORTED" && !paying && (
          <button type="button" className="btn btn-secondary btn-small" onClick={onMarkPaid}>
            Mark paid
          </button>
        )}
        {run.state === "EXPORTED" && paying && (
          <>
            <input type="date" aria-label="Date paid" value={paidOn} onChange={(event) => onPaidOn(event.target.value)} />
            <WriteButton className="btn btn-primary btn-small" busy={running === "paid"} busyLabel="Recording…" disabled={busy} onClick={onConfirm}>
              Confirm paid
            </WriteButton>
            <button type="button" className="btn btn-secondary btn-small" onClick={onCancel}>
              Cancel
            </button>
          </>
        )}
      </div>
    </li>
  );
}

/** Approved money out gathered into runs: a file for the bank, then the day the money went. */
export function PaymentRunsPage() {
  const runsRead = usePaymentBatches();
  const runs = runsRead.data ?? [];
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [name, setName] = useState(defaultRunName);
  const [columns, setColumns] = useState<ReadonlySet<BankFileColumn>>(initialColumns);
  const [message, setMessage] = useState<string | null>(null);
  const [payingRun, setPayingRun] = useState<string | null>(null);
  const [paidOn, setPaidOn] = useState(todayIsoDate);
  const write = useWrite<{ kind: RunWrite; runId: string | null }>();
  // A run made or paid reads the candidates and the runs again.
  const candidatesRead = useRead((api) => api.paymentBatchCandidates({ direction: "OUT" }), []);
  const candidates = candidatesRead.failed ? null : (candidatesRead.data ?? null);

  const items = candidates?.items ?? [];
  const chosen = items.filter((candidate) => selected.has(candidate.id));
  const incomplete = chosen.filter(isBlocked).length;
  const toggleCandidate = useCallback((candidateId: string) => setSelected((now) => toggled(now, candidateId)), []);

  /**
   * Runs one of the page's three writes; the banner shows its outcome. Each reads the runs and
   * the candidates again once it has finished, failed ones too: an export whose file could not be
   * saved has still moved its run on.
   */
  async function run(kind: RunWrite, runId: string | null, work: (api: ApiClient) => Promise<string | null>, fallback: string, clearFirst = true) {
    if (clearFirst) setMessage(null);
    const outcome = await write.run({ kind, runId }, work, { fallback });
    if (outcome.done && outcome.value !== null) setMessage(outcome.value);
  }
  const runningFor = (runId: string) => (write.running?.runId === runId ? write.running.kind : null);

  const create = () => {
    if (chosen.length === 0) return;
    return run("create", null, async (api) => {
      const created = await api.createPaymentBatch({
        name: name.trim() || defaultRunName(),
        paymentIds: chosen.map((candidate) => candidate.id),
        columns: orderedColumns(columns),
      });
      setSelected(new Set());
      setName(defaultRunName());
      return createdText(created.name, created.itemCount);
    }, "The batch could not be created");
  };

  const exportRun = (batch: PaymentBatch) => run("export", batch.id, (api) => exportRunFile(api, batch), "The export failed");

  const confirmPaid = (batch: PaymentBatch) =>
    run(
      "paid",
      batch.id,
      async (api) => {
        checkFields([["Date paid", MarkBatchPaidRequest.shape.paidOn, paidOn]]);
        const answer = await api.markBatchPaid(batch.id, { paidOn });
        setPayingRun(null);
        return paidText(answer.paid, answer.closed);
      },
      "That could not be recorded",
      false,
    );

  return (
    <div className="view-pane">
      <div className="view-head">
        <div>
          <h1>Payment runs</h1>
          <p>Select what is approved, produce a file for the bank, then come back and confirm what was actually paid. Zarim never moves money.</p>
        </div>
        <div className="view-head-actions">
          <button type="button" className="btn btn-secondary btn-small" onClick={() => void useManagementStore.getState().openMoney("summary")}>
            <Icon name="euro" />
            Money summary
          </button>
        </div>
      </div>
      {(write.error ?? message) && <div className="banner banner-info">{write.error ?? message}</div>}
      <section className="panel">
        <div className="panel-head">
          <h2>Ready to pay</h2>
          {candidates && (
            <span className="muted small">
              {items.length} approved and unbatched
              {blockedCount(candidates) > 0 && ` · ${blockedCount(candidates)} incomplete`}
            </span>
          )}
        </div>
        {candidatesRead.failed ? (
          <FailureLine text={errorText(candidatesRead.error, "What is ready to pay could not be loaded")} onRetry={candidatesRead.reload} />
        ) : items.length === 0 ? (
          candidates && <p className="muted">Nothing is approved and waiting. A payment reaches this list once it has been approved and is not already in a run.</p>
        ) : (
          <>
            <div className="table-wrap">
              <table className="data-table" aria-rowcount={items.length + 1}>
                <thead>
                  <tr>
                    <th aria-label="Include" />
                    <th>Payee</th>
                    <th>Reference</th>
                    <th>Document</th>
                    <th className="col-right">Amount</th>
                    <th>Due</th>
                    <th>Missing</th>
                  </tr>
                </thead>
                <WindowedRows as="tbody" columns={7} rows={items} keyOf={candidateKey} estimate={CANDIDATE_ROW}>
                  {(candidate, _index, place) => (
                    <CandidateRow key={candidate.id} candidate={candidate} columns={columns} selected={selected.has(candidate.id)} place={place} onToggle={toggleCandidate} />
                  )}
                </WindowedRows>
              </table>
            </div>
            <div className="batch-columns">
              <span className="muted small">File columns:</span>
              {bankFileColumns.map((column) => (
                <button
                  key={column.key}
                  type="button"
                  className={`chip${columns.has(column.key) ? " is-on" : ""}`}
                  aria-pressed={columns.has(column.key)}
                  onClick={() => setColumns(toggled(columns, column.key))}
                >
                  {column.label}
                </button>
              ))}
              {columns.has("iban") && <span className="muted small">Bank details go into the file only because you chose this.</span>}
            </div>
            <div className="batch-bar">
              <input value={name} placeholder="Name this run" aria-label="Batch name" onChange={(event) => setName(event.target.value)} />
              <span>
                {chosen.length} selected · {selectionTotals(chosen)}
              </span>
              {incomplete > 0 && <span className="chip is-overdue">{incomplete} incomplete — fix before exporting</span>}
              <WriteButton
                className="btn btn-primary"
                busy={write.running?.kind === "create"}
                busyLabel="Creating…"
                disabled={chosen.length === 0 || write.running !== null}
                onClick={() => void create()}
              >
                Create run
              </WriteButton>
            </div>
          </>
        )}
      </section>
      <section className="panel">
        <div className="panel-head">
          <h2>Runs</h2>
          {runsRead.data && !runsRead.failed && <span className="muted small">{runs.length}</span>}
        </div>
        {runsRead.failed ? (
          <FailureLine text={errorText(runsRead.error, "The runs could not be loaded")} onRetry={runsRead.reload} />
        ) : runs.length === 0 ? (
          runsRead.data && <p className="muted">No payment runs yet.</p>
        ) : (
          <ul className="panel-list">
            {runs.map((batch) => (
              <RunRow
                key={batch.id}
                run={batch}
                busy={write.running !== null}
                running={runningFor(batch.id)}
                paying={payingRun === batch.id}
                paidOn={paidOn}
                onPaidOn={setPaidOn}
                onMarkPaid={() => setPayingRun(batch.id)}
                onCancel={() => setPayingRun(null)}
                onExport={() => void exportRun(batch)}
                onConfirm={() => void confirmPaid(batch)}
              />
            ))}
          </ul>
        )}
      </section>
    </div>
  );
}
