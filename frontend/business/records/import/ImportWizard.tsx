import { useRef, useState } from "react";
import { importContentLimit, type ImportApplied, type ImportJob, type ImportRow, type ImportStats, type ObjectType } from "../../../core/contract/index.js";
import { useManagementOverview } from "../recordReads.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { readSpreadsheetFile } from "./readSpreadsheetFile.js";

const noTypes: ObjectType[] = [];
/** The wizard's steps that talk to the server, one at a time. */
type Step = "read" | "check" | "apply";
const faultyShown = 20;
export const excelRefusal = "Excel files are not read yet. Save the sheet as CSV and add it again — the mapping and the review are identical.";
export const sizeRefusal = `That file is over ${importContentLimit / 1_000_000} MB, the most one import takes. Split it into smaller files and add them one at a time.`;

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;
const percentOf = (done: number, total: number) => (total === 0 ? 0 : Math.round((done / total) * 100));
const statsLine = (stats: ImportStats) =>
  `${stats.new ?? 0} new · ${stats.updates ?? 0} to update · ${stats.duplicates ?? 0} already there · ${stats.errors ?? 0} need review`;

/** A spreadsheet in: the file read, its columns mapped, every row checked in steps, then applied. */
export function ImportWizard() {
  const types = useManagementOverview().data?.objectTypes ?? noTypes;
  const [picked, setObjectKey] = useState("");
  const [job, setJob] = useState<ImportJob | null>(null);
  // The faulty rows shown, as many as the page lists.
  const [faulty, setFaulty] = useState<ImportRow[]>([]);
  const step = useWrite<Step>();
  // Mapping changes are sent one after the other, in the order they were made.
  const mappingWrite = useWrite();
  // A file refused before anything is sent.
  const [refusal, setRefusal] = useState<string | null>(null);
  const [rememberAs, setRememberAs] = useState("");
  const [result, setResult] = useState<ImportApplied | null>(null);
  const fileField = useRef<HTMLInputElement>(null);
  // The file chosen last, named beside the button while the picker shows.
  const [chosenName, setChosenName] = useState<string | null>(null);
  // Each check takes a number; a mapping change or starting again ends the check under way.
  const checks = useRef(0);
  const mappingSaved = useRef<Promise<unknown>>(Promise.resolve());
  const error = refusal ?? step.error;

  // The first type until one is picked.
  const objectKey = picked !== "" ? picked : (types[0]?.key ?? "");

  const begin = async (file: File) => {
    setChosenName(file.name);
    setRefusal(null);
    setResult(null);
    setFaulty([]);
    step.clearError();
    if (/\.xlsx?$/i.test(file.name)) setRefusal(excelRefusal);
    else if (file.size > importContentLimit) setRefusal(sizeRefusal);
    else {
      const started = await step.run(
        "read",
        async (api) => {
          const reading = await readSpreadsheetFile(file);
          if ("refusal" in reading) return reading;
          return { job: await api.managementImportBegin({ objectKey, filename: file.name, content: reading.text }) };
        },
        { fallback: "Could not read that file" },
      );
      if (started.done) {
        const answer = started.value;
        if ("refusal" in answer) setRefusal(answer.refusal);
        else setJob(answer.job);
      }
    }
    if (fileField.current) fileField.current.value = "";
  };

  const retarget = (current: ImportJob, column: string, target: string) => {
    checks.current += 1;
    const mapping = { ...current.mapping, [column]: target };
    setJob({ ...current, mapping, processedCount: 0, stats: {} });
    setFaulty([]);
    // Not reported: the next check runs on whatever mapping the server holds.
    mappingSaved.current = mappingSaved.current.then(() => mappingWrite.run(true, (api) => api.managementImportMapping(current.id, mapping)));
  };

  const check = (current: ImportJob) => {
    const run = ++checks.current;
    const live = () => run === checks.current;
    setRefusal(null);
    return step.run(
      "check",
      async (api) => {
        try {
          await mappingSaved.current;
          let processed = -1;
          for (;;) {
            const answer = await api.managementImportProcess(current.id);
            if (!live()) return;
            setJob((job) => (job ? { ...job, processedCount: answer.processed, stats: answer.stats } : job));
            if (answer.done) break;
            if (answer.processed <= processed) throw new Error("That import stopped");
            processed = answer.processed;
          }
          const outcomes = await api.managementImportRows(current.id);
          if (live()) setFaulty(outcomes.filter((row) => row.outcome === "ERROR").slice(0, faultyShown));
        } catch (failure) {
          // A check thrown away by a mapping change or a new start keeps its failure to itself.
          if (live()) throw failure;
        }
      },
      { fallback: "That import stopped" },
    );
  };

  const apply = async (current: ImportJob) => {
    setRefusal(null);
    const trimmed = rememberAs.trim();
    const applied = await step.run("apply", (api) => api.managementImportApply(current.id, trimmed === "" ? null : trimmed), { fallback: "Could not finish that import" });
    if (!applied.done) return;
    setResult(applied.value);
  };

  const startAgain = () => {
    checks.current += 1;
    setJob(null);
    setFaulty([]);
    setResult(null);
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
        <JobView job={job} faulty={faulty} running={step.running} result={result} rememberAs={rememberAs} onRemember={setRememberAs} onRetarget={retarget} onCheck={check} onApply={apply} onStartAgain={startAgain} />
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
            hidden
            aria-label="Spreadsheet file"
            accept=".csv,.tsv,.txt,text/csv"
            disabled={step.running !== null || objectKey === ""}
            onChange={(e) => {
              const file = e.target.files?.[0];
              if (file) void begin(file);
            }}
          />
          <WriteButton
            className="btn-secondary"
            busy={step.running === "read"}
            busyLabel="Reading…"
            disabled={step.running !== null || objectKey === ""}
            onClick={() => fileField.current?.click()}
          >
            <Icon name="file" size={14} /> Choose a spreadsheet
          </WriteButton>
          {chosenName && <span className="muted small">{chosenName}</span>}
        </div>
      )}
    </div>
  );
}

interface JobViewProps {
  job: ImportJob;
  faulty: ImportRow[];
  /** The step under way, if any. */
  running: Step | null;
  result: ImportApplied | null;
  rememberAs: string;
  onRemember(text: string): void;
  onRetarget(job: ImportJob, column: string, target: string): void;
  onCheck(job: ImportJob): Promise<unknown>;
  onApply(job: ImportJob): Promise<void>;
  onStartAgain(): void;
}

function JobView({ job, faulty, running, result, rememberAs, onRemember, onRetarget, onCheck, onApply, onStartAgain }: JobViewProps) {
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
        <WriteButton className="btn btn-primary" busy={running === "check"} busyLabel="Reading…" disabled={running !== null} onClick={() => void onCheck(job)}>
          Check the rows
        </WriteButton>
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
            <WriteButton className="btn btn-primary" busy={running === "apply"} busyLabel="Importing…" disabled={running !== null} onClick={() => void onApply(job)}>
              Import {plural(importable, "row")}
            </WriteButton>
          </div>
        )
      )}
    </>
  );
}
