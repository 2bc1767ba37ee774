import { useState } from "react";
import { errorText } from "../../core/errorText.js";
import { formatDateTime } from "../../shell/dates.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { WindowedRows } from "../../shell/windowedList/index.js";
import { useExportNote } from "../reports/useExportNote.js";
import { exportAuditCsv } from "./auditExport.js";
import { auditActionGroup, auditActionLabel, auditActor, auditGroups } from "./auditTrail.js";

const LIMIT = 200;
/** Height of one event's line, taken until it is drawn. */
const AUDIT_ROW = 36;
const eventKey = (event: { id: string }) => event.id;
/** The heads over the columns of the rows below: when, what, who, and what it was done to. */
const AUDIT_COLUMNS = ["When", "Action", "Actor", "Target"];

/** The company's recorded changes, on a page of their own in the Business workspace's page area. */
export function AuditTrailPage() {
  return (
    <section className="pane business-pane" aria-label="Audit trail">
      <header className="business-head">
        <h1>Audit trail</h1>
      </header>
      <AuditTrail />
    </section>
  );
}

/** The events as the server orders them, filtered by group and exported as shown. */
function AuditTrail() {
  const read = useRead((api) => api.auditTrail(LIMIT), []);
  const [group, setGroup] = useState<string | null>(null);
  const exported = useExportNote();

  if (!read.data) {
    return read.failed ? <div className="banner banner-warn">{errorText(read.error, "Could not read the audit trail")}</div> : <SkeletonList rows={6} />;
  }
  const events = read.data.events;
  const shown = group === null ? events : events.filter((event) => auditActionGroup(event.action) === group);
  if (events.length === 0 && group === null) {
    return (
      <div className="audit">
        <p className="muted">
          Nothing recorded yet. Every change to the company is written here as it happens — approvals, permissions, payments, connected mailboxes.
        </p>
      </div>
    );
  }
  return (
    <div className="audit">
      <div className="audit-filters">
        <button type="button" className={group === null ? "chip is-on" : "chip"} onClick={() => setGroup(null)}>
          Everything
        </button>
        {auditGroups(events).map((name) => (
          <button key={name} type="button" className={group === name ? "chip is-on" : "chip"} onClick={() => setGroup(name)}>
            {name}
          </button>
        ))}
        <button type="button" className="chip" onClick={() => void exported.run(() => exportAuditCsv(shown))}>
          Export CSV
        </button>
        {exported.note && (
          <span role="status" className={exported.note.failed ? "form-error" : "muted small"}>
            {exported.note.text}
          </span>
        )}
      </div>
      <div className="audit-row audit-head">
        {AUDIT_COLUMNS.map((column) => (
          <span key={column}>{column}</span>
        ))}
      </div>
      <WindowedRows className="audit-list" rows={shown} keyOf={eventKey} estimate={AUDIT_ROW}>
        {(event, _index, place) => (
          <li key={event.id} className="audit-row" {...place}>
            <span className="audit-when">{formatDateTime(event.createdAt)}</span>
            <span className="audit-what">
              <strong>{auditActionLabel(event.action)}</strong> <em className="muted small">{auditActionGroup(event.action)}</em>
            </span>
            <span className="audit-who muted small">{auditActor(event)}</span>
            <span className="audit-target muted small">{event.targetType ?? ""}</span>
          </li>
        )}
      </WindowedRows>
    </div>
  );
}
