import { useEffect, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { BatchCandidate, BatchCandidates, PaymentBatch } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatCurrencyMoney, todayIsoDate } from "../../../core/money/index.js";
import { useManagementStore } from "../../../core/stores/index.js";
import { saveBytes } from "../../../mail/index.js";
import { formatDate } from "../../../shell/dates.js";
import { Icon } from "../../../styles/icons/Icon.js";
import {
  bankFileColumns,
  createdText,
  defaultRunName,
  initialColumns,
  isBlocked,
  itemCountText,
  orderedColumns,
  paidText,
  runFileName,
  selectionTotals,
  type BankFileColumn,
} from "./paymentRuns.js";

const readCandidates = () => apiClient.paymentBatchCandidates({ direction: "OUT" }).catch((): BatchCandidates | null => null);

const runTones: Readonly<Record<string, string>> = { CLOSED: "ok", EXPORTED: "info", CANCELLED: "neutral" };

function CandidateRow({ candidate, selected, onToggle }: { candidate: BatchCandidate; selected: boolean; onToggle: () => void }) {
  return (
    <tr className={selected ? "is-selected" : undefined}>
      <td>
        <input type="checkbox" checked={selected} aria-label={`Include ${candidate.title}`} onChange={onToggle} />
      </td>
      <td>{candidate.payee ?? <span className="muted">no payee</span>}</td>
      <td>{candidate.title}</td>
      <td>{candidate.documentNumber ?? "—"}</td>
      <td className="col-right">{formatCurrencyMoney(candidate.amountMinor, candidate.currency)}</td>
      <td>{candidate.dueDate ?? <span className="muted">no date</span>}</td>
      <td>
        {candidate.warnings.length === 0 ? (
          <span className="status-chip tone-ok">complete</span>
        ) : (
          candidate.warnings.map((warning) => (
            <span key={warning.field} className={`chip${warning.blocking ? " is-overdue" : ""}`}>
              {warning.message}
            </span>
          ))
        )}
      </td>
    </tr>
  );
}

function RunRow({ run, busy, paying, paidOn, onPaidOn, onMarkPaid, onCancel, onExport, onConfirm }: {
  run: PaymentBatch;
  busy: boolean;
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
          <button type="button" className="btn btn-secondary btn-small" disabled={busy} onClick={onExport}>
            <Icon name="download" />
            Export CSV
          </button>
        )}
        {run.state === "EXPORTED" && !paying && (
          <button type="button" className="btn btn-secondary btn-small" onClick={onMarkPaid}>
            Mark paid
          </button>
        )}
        {run.state === "EXPORTED" && paying && (
          <>
            <input type="date" aria-label="Date paid" value={paidOn} onChange={(event) => onPaidOn(event.target.value)} />
            <button type="button" className="btn btn-primary btn-small" disabled={busy} onClick={onConfirm}>
              Confirm paid
            </button>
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
  const runs = useManagementStore((s) => s.batches);
  const [candidates, setCandidates] = useState<BatchCandidates | null>(null);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [name, setName] = useState(defaultRunName);
  const [columns, setColumns] = useState<ReadonlySet<BankFileColumn>>(initialColumns);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const [payingRun, setPayingRun] = useState<string | null>(null);
  const [paidOn, setPaidOn] = useState(todayIsoDate);

  useEffect(() => {
    void useManagementStore.getState().loadBatches();
    let live = true;
    void readCandidates().then((answer) => live && setCandidates(answer));
    return () => {
      live = false;
    };
  }, []);

  const items = candidates?.items ?? [];
  const chosen = items.filter((candidate) => selected.has(candidate.id));
  const incomplete = chosen.filter(isBlocked).length;
  const toggle = <T,>(set: ReadonlySet<T>, value: T) => {
    const next = new Set(set);
    if (!next.delete(value)) next.add(value);
    return next;
  };

  /** Runs one of the page's three requests; the banner shows its outcome. */
  async function run(work: () => Promise<string | null>, fallback: string, clearFirst = true) {
    setBusy(true);
    if (clearFirst) setMessage(null);
    try {
      const done = await work();
      if (done !== null) setMessage(done);
    } catch (failure) {
      setMessage(errorText(failure, fallback));
    } finally {
      setBusy(false);
    }
  }

  const create = () => {
    if (chosen.length === 0) return;
    return run(async () => {
      const created = await apiClient.createPaymentBatch({
        name: name.trim() || defaultRunName(),
        paymentIds: chosen.map((candidate) => candidate.id),
        columns: orderedColumns(columns),
      });
      setSelected(new Set());
      setName(defaultRunName());
      setCandidates(await readCandidates());
      await useManagementStore.getState().loadBatches();
      return createdText(created.name, created.itemCount);
    }, "The batch could not be created");
  };

  const exportRun = (batch: PaymentBatch) =>
    run(async () => {
      const text = await apiClient.exportPaymentBatch(batch.id);
      const saved = await saveBytes(new TextEncoder().encode(text), `${runFileName(batch.name)}.csv`);
      await useManagementStore.getState().loadBatches();
      return saved ? `${batch.name} exported. It is not paid until somebody confirms it here.` : null;
    }, "The export failed");

  const confirmPaid = (batch: PaymentBatch) =>
    run(
      async () => {
        const answer = await apiClient.markBatchPaid(batch.id, { paidOn });
        await useManagementStore.getState().loadBatches();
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
      {message && <div className="banner banner-info">{message}</div>}
      <section className="panel">
        <div className="panel-head">
          <h2>Ready to pay</h2>
          <span className="muted small">
            {items.length} approved and unbatched
            {(candidates?.blocked ?? 0) > 0 && ` · ${candidates?.blocked} incomplete`}
          </span>
        </div>
        {items.length === 0 ? (
          <p className="muted">Nothing is approved and waiting. A payment reaches this list once it has been approved and is not already in a run.</p>
        ) : (
          <>
            <div className="table-wrap">
              <table className="data-table">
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
                <tbody>
                  {items.map((candidate) => (
                    <CandidateRow key={candidate.id} candidate={candidate} selected={selected.has(candidate.id)} onToggle={() => setSelected(toggle(selected, candidate.id))} />
                  ))}
                </tbody>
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
                  onClick={() => setColumns(toggle(columns, column.key))}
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
              <button type="button" className="btn btn-primary" disabled={chosen.length === 0 || busy} onClick={() => void create()}>
                Create run
              </button>
            </div>
          </>
        )}
      </section>
      <section className="panel">
        <div className="panel-head">
          <h2>Runs</h2>
          <span className="muted small">{runs.length}</span>
        </div>
        {runs.length === 0 ? (
          <p className="muted">No payment runs yet.</p>
        ) : (
          <ul className="panel-list">
            {runs.map((batch) => (
              <RunRow
                key={batch.id}
                run={batch}
                busy={busy}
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
