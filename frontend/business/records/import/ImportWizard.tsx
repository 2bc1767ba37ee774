import { useRef, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { ImportApplied, ImportJob, ImportRow, ImportStats, ObjectType } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { useManagementStore } from "../../../core/stores/index.js";
import { readSpreadsheetText } from "./readSpreadsheetText.js";

const noTypes: ObjectType[] = [];
const faultyShown = 20;
export const excelRefusal = "Excel files are not read yet. Save the sheet as CSV and add it again — the mapping and the review are identical.";

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;
const percentOf = (done: number, total: number) => (total === 0 ? 0 : Math.round((done / total) * 100));
const statsLine = (stats: ImportStats) =>
  `${stats.new ?? 0} new · ${stats.updates ?? 0} to update · ${stats.duplicates ?? 0} already there · ${stats.errors ?? 0} need review`;

/** A spreadsheet in: the file read, its columns mapped, every row checked in steps, then applied. */
export function ImportWizard() {
  const types = useManagementStore((s) => s.overview?.objectTypes ?? noTypes);
  const [picked, setObjectKey] = useState("");
  const [job, setJob] = useState<ImportJob | null>(null);
  const [rows, setRows] = useState<ImportRow[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [rememberAs, setRememberAs] = useState("");
  const [result, setResult] = useState<ImportApplied | null>(null);
  const fileField = useRef<HTMLInputElement>(null);
  // Each check takes a number; a mapping change or starting again ends the check under way.
  const checks = useRef(0);
  const mappingSaved = useRef<Promise<unknown>>(Promise.resolve());

  // The first type until one is picked.
  const objectKey = picked !== "" ? picked : (types[0]?.key ?? "");

  const begin = async (file: File) => {
    setBusy(true);
    setError(null);
    setResult(null);
    setRows([]);
    try {
      if (/\.xlsx?$/i.test(file.name)) return setError(excelRefusal);
      const content = readSpreadsheetText(new Uint8Array(await file.arrayBuffer()));
      setJob(await apiClient.managementImportBegin({ objectKey, filename: file.name, content }));
    } catch (failure) {
      setError(errorText(failure, "Could not read that file"));
    } finally {
      setBusy(false);
      if (fileField.current) fileField.current.value = "";
    }
  };

  const retarget = (current: ImportJob, column: string, target: string) => {
    checks.current += 1;
    const mapping = { ...current.mapping, [column]: target };
    setJob({ ...current, mapping, processedCount: 0, stats: {} });
    setRows([]);
    setBusy(false);
    // Not reported: the next check runs on whatever mapping the server holds.
    mappingSaved.current = apiClient.managementImportMapping(current.id, mapping).catch(() => undefined);
  };

  const check = async (current: ImportJob) => {
    const run = ++checks.current;
    const live = () => run === checks.current;
    setBusy(true);
    setError(null);
    try {
      await mappingSaved.current;
      let processed = -1;
      for (;;) {
        const step = await apiClient.managementImportProcess(current.id);
        if (!live()) return;
        setJob((job) => (job ? { ...job, processedCount: step.processed, stats: step.stats } : job));
        if (step.done) break;
        if (step.processed <= processed) throw new Error("That import stopped");
        processed = step.processed;
      }
      const outcomes = await apiClient.managementImportRows(current.id);
      if (live()) setRows(outcomes);
    } catch (failure) {
      if (live()) setError(errorText(failure, "That import stopped"));
    } finally {
      if (live()) setBusy(false);
    }
  };

  const apply = async (current: ImportJob) => {
    setBusy(true);
    try {
      const trimmed = rememberAs.trim();
      setResult(await apiClient.managementImportApply(current.id, trimmed === "" ? null : trimmed));
      await useManagementStore.getState().loadOverview();
    } catch (failure) {
      setError(errorText(failure, "Could not finish that import"));
    } finally {
      setBusy(false);
    }
  };

  const startAgain = () => {
    checks.current += 1;
    setJob(null);
    setRows([]);
    setResult(null);
    setBusy(false);
  };

  return (
    <div className="records-view">
      <div className="records-head">
        <div>
          <h1>Import</h1>
          <p className="muted small">Customers, suppliers, products, anything you have invented — a spreadsheet in, a review before anything lands.</p>
        </div>
      </div>
      {error && <div className="banner banner-warn">{error}</div>}
      {job ? (
        <JobView job={job} rows={rows} busy={busy} result={result} rememberAs={rememberAs} onRemember={setRememberAs} onRetarget={retarget} onCheck={check} onApply={apply} onStartAgain={startAgain} />
      ) : (
        <div className="inline-create">
          <select aria-label="Record type" value={objectKey} onChange={(e) => setObjectKey(e.target.value)}>
            {types.map((type) => (
              <option key={type.key} value={type.key}>
                {type.namePlural}
              </option>
            ))}
          </select>
          <input
            ref={fileField}
            type="file"
            aria-label="Spreadsheet file"
            accept=".csv,.tsv,.txt,text/csv"
            disabled={busy || objectKey === ""}
            onChange={(e) => {
              const file = e.target.files?.[0];
              if (file) void begin(file);
            }}
          />
        </div>
      )}
    </div>
  );
}

interface JobViewProps {
  job: ImportJob;
  rows: ImportRow[];
  busy: boolean;
  result: ImportApplied | null;
  rememberAs: string;
  onRemember(text: string): void;
  onRetarget(job: ImportJob, column: string, target: string): void;
  onCheck(job: ImportJob): Promise<void>;
  onApply(job: ImportJob): Promise<void>;
  onStartAgain(): void;
}

function JobView({ job, rows, busy, result, rememberAs, onRemember, onRetarget, onCheck, onApply, onStartAgain }: JobViewProps) {
  const faulty = rows.filter((row) => row.outcome === "ERROR").slice(0, faultyShown);
  const importable = (job.stats.new ?? 0) + (job.stats.updates ?? 0);
  const checking = job.processedCount > 0 && job.processedCount < job.totalCount;
  const percent = percentOf(job.processedCount, job.totalCount);
  return (
    <>
      <div className="import-head">
        <strong>{job.filename}</strong>
        <span className="muted">{plural(job.totalCount, "row")}</span>
        {job.knownFormat && (
          <span className="tag-chip">
            known format{job.profileName ? ` · ${job.profileName}` : ""}
          </span>
        )}
        <button type="button" className="link-button small" onClick={onStartAgain}>
          Start again
        </button>
      </div>
      <section className="import-mapping">
        <h2>Columns</h2>
        <table className="record-table">
          <thead>
            <tr>
              <th>In your file</th>
              <th>Goes to</th>
            </tr>
          </thead>
          <tbody>
            {job.sourceColumns.map((column) => (
              <tr key={column}>
                <td>{column}</td>
                <td>
                  <select aria-label={`Target of ${column}`} value={job.mapping[column] ?? ""} onChange={(e) => onRetarget(job, column, e.target.value)}>
                    <option value="">Ignore this column</option>
                    <option value="title">Name</option>
                    {job.fields
                      .filter((field) => field.key !== "title")
                      .map((field) => (
                        <option key={field.key} value={field.key}>
                          {field.label}
                        </option>
                      ))}
                  </select>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </section>
      {checking && (
        <div className="import-progress">
          <div className="import-bar" style={{ width: `${percent}%` }} />
          <span className="muted small">
            {job.processedCount} of {job.totalCount} · {percent}%
          </span>
        </div>
      )}
      <div className="import-actions">
        <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void onCheck(job)}>
          {busy ? "Reading…" : "Check the rows"}
        </button>
        {Object.keys(job.stats).length > 0 && <span className="muted">{statsLine(job.stats)}</span>}
      </div>
      {faulty.length > 0 && (
        <section>
          <h2>Rows that need you</h2>
          <ul className="change-list">
            {faulty.map((row) => (
              <li key={row.id}>
                <strong>Row {row.rowNumber}</strong> · {row.error}
              </li>
            ))}
          </ul>
          <p className="muted small">These are skipped. Everything else still imports — a file is never thrown away over a handful of cells.</p>
        </section>
      )}
      {result ? (
        <div className="home-banner">
          <strong>
            {result.created} created, {result.updated} updated
          </strong>
          <p className="muted small">Imported records are marked as such until somebody edits one, so you can always tell what came from a spreadsheet.</p>
        </div>
      ) : (
        importable > 0 && (
          <div className="inline-create">
            <input value={rememberAs} placeholder="Remember this format as… (optional)" onChange={(e) => onRemember(e.target.value)} />
            <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void onApply(job)}>
              Import {plural(importable, "row")}
            </button>
          </div>
        )
      )}
    </>
  );
}
