import type { BusinessReport } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useManagementStore } from "../../core/stores/index.js";
import { tileValue } from "../overview/tileValue.js";
import { exportReportCsv } from "./reportExport.js";
import { reportBarWidth, reportMaximum, reportRowViews } from "./reports.js";
import { useExportNote } from "./useExportNote.js";

/** The service's reports as labelled figures with bars, each exported as CSV and, when known, linked to its rows. */
export function ReportsPage() {
  const read = useRead((api) => api.businessReports(), []);
  const openPage = useManagementStore((store) => store.openPage);

  if (!read.data) {
    return read.failed ? <div className="banner banner-warn">{errorText(read.error, "Could not build the reports")}</div> : <SkeletonList rows={5} />;
  }
  const reports = read.data.reports;
  if (reports.length === 0) {
    return (
      <div className="reports">
        <p className="muted">Nothing to report on yet. Reports are built from the company’s own rows — payments, operations, people — so they appear as those do.</p>
      </div>
    );
  }
  return (
    <div className="reports">
      {reports.map((report, index) => (
        <ReportCard key={`${report.key}-${index}`} report={report} onOpen={openPage} />
      ))}
    </div>
  );
}

function ReportCard({ report, onOpen }: { report: BusinessReport; onOpen(view: string): void }) {
  const exported = useExportNote();
  const view = reportRowViews.get(report.key);
  const maximum = reportMaximum(report.rows);
  return (
    <section className="report">
      <h3>
        {report.title}
        <span className="row-actions">
          <button type="button" className="link-button" onClick={() => void exported.run(() => exportReportCsv(report))}>
            Export CSV
          </button>
          {view !== undefined && (
            <button type="button" className="link-button" onClick={() => onOpen(view)}>
              Open the rows
            </button>
          )}
        </span>
      </h3>
      {exported.note && (
        <p role="status" className={exported.note.failed ? "form-error" : "muted small"}>
          {exported.note.text}
        </p>
      )}
      <ul className="report-rows">
        {report.rows.map((row, rowIndex) => (
          <li key={rowIndex}>
            <span className="report-label">{row.label}</span>
            <span className="report-bar">
              <span className="report-fill" style={{ width: reportBarWidth(row.value, maximum) }} />
            </span>
            <span className="report-value">{tileValue({ kind: report.kind, value: row.value, currency: row.currency })}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}
