import { useRef } from "react";
import type { Reference } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatMoney } from "../../core/money/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { formatDate } from "../../shell/dates.js";
import { openReference } from "../../shell/nav.js";
import { SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { WindowedRows, type RowPlace } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { waitingFact } from "../../work/index.js";
import { useCursorFocus, useRowCursor, type CursorRow } from "../lists/useRowCursor.js";
import { groupByArea, nextDate, type WorkGroup } from "./workGroups.js";

/** Height of a reference's row, taken until it is drawn. */
const WORK_ROW = 41;
const referenceKey = (reference: Reference) => reference.id;

function openWork(referenceId: string) {
  void openReference(referenceId);
  useManagementStore.getState().setWorkspace("mail");
}

function HealthChip({ health }: { health: Reference["health"] }) {
  if (!health) return <>—</>;
  const [label, tone] = health.level === "attention" ? ["Needs attention", "is-overdue"] : health.level === "watch" ? ["Watch", "tone-warn"] : ["OK", "tone-ok"];
  return (
    <span className={`chip ${tone}`} title={health.reasons.map((reason) => reason.label).join(" · ")}>
      {label}
    </span>
  );
}

function OpenMoney({ reference }: { reference: Reference }) {
  const pending = reference.financePendingMinor ?? 0;
  if (pending <= 0 || !reference.financeCurrency) return <>—</>;
  const overdue = reference.financeOverdueCount ?? 0;
  return (
    <>
      {formatMoney(pending, reference.financeCurrency)}
      {overdue > 0 && (
        <span className="cashflow-negative">
          {" "}
          <Icon name="alert" size={12} />
          {overdue}
        </span>
      )}
    </>
  );
}

/** Who the work waits on, in words; a value the client does not know reads as it came. */
const waitingOn = (reference: Reference) => waitingFact(reference.waitingOn) ?? reference.waitingOn;

function WorkRow({ reference, place, cursor }: { reference: Reference; place: RowPlace; cursor: CursorRow }) {
  const row = useRef<HTMLTableRowElement>(null);
  const { focus, ...keys } = cursor;
  useCursorFocus(row, focus);
  return (
    <tr ref={row} className="clickable" onClick={() => openWork(reference.id)} {...keys} {...place}>
      <td className="col-nowrap">{reference.code || "—"}</td>
      <td>
        {reference.title}
        {reference.waiting && (
          <span className="muted">
            {" · waiting"}
            {waitingOn(reference) && ` on ${waitingOn(reference)}`}
          </span>
        )}
      </td>
      <td>{reference.primaryCompanyName || "—"}</td>
      <td className="col-nowrap">{reference.ownerName || "Nobody"}</td>
      <td>{reference.status ? <span className={`status-chip status-${reference.status.toLowerCase()}`}>{reference.status}</span> : "—"}</td>
      <td className="col-nowrap">
        <HealthChip health={reference.health} />
      </td>
      <td className="col-nowrap">{formatDate(nextDate(reference))}</td>
      <td className="col-amount col-nowrap">
        <OpenMoney reference={reference} />
      </td>
    </tr>
  );
}

/** One area's work; only the rows within reach of the view are drawn, and the keyboard moves between them. */
function GroupPanel({ group }: { group: WorkGroup }) {
  const waiting = group.references.filter((reference) => reference.waiting).length;
  const cursor = useRowCursor(group.references.length, (index) => {
    const reference = group.references[index];
    if (reference) openWork(reference.id);
  });
  return (
    <section className="panel">
      <header className="panel-head">
        <h2>{group.name}</h2>
        <span className="muted">
          {group.references.length} active · {waiting} waiting
        </span>
      </header>
      <div className="tablewrap-scroll">
        <table className="data-table" aria-rowcount={group.references.length + 1}>
          <thead>
            <tr>
              {["Code", "Title", "Client", "Owner", "Status", "Health", "Next date", "Open money"].map((column) => (
                <th key={column}>{column}</th>
              ))}
            </tr>
          </thead>
          <WindowedRows as="tbody" columns={8} rows={group.references} keyOf={referenceKey} estimate={WORK_ROW} selected={cursor.moving}>
            {(reference, index, place) => <WorkRow key={reference.id} reference={reference} place={place} cursor={cursor.rowAt(index)} />}
          </WindowedRows>
        </table>
      </div>
    </section>
  );
}

/** The running work of the organisation, one table per area. */
export function OperationsWorkPage() {
  const work = useRead((api) => api.references({ state: "ACTIVE" }), []);
  const term = liveTermLabel("reference", { plural: true }).toLowerCase();
  if (work.failed) return <div className="banner banner-warn">{errorText(work.error, "Work could not be loaded")}</div>;
  if (!work.data) return <SkeletonList rows={5} />;
  if (work.data.length === 0) {
    return (
      <StateCard
        icon="folder"
        title={`No active ${term}`}
        body={`Running work appears here grouped by area — who owns it, its health, its next date and its open money. Start ${term} from Mail, where the messages already are.`}
      />
    );
  }
  return (
    <div className="operations-work">
      {groupByArea(work.data).map((group) => (
        <GroupPanel key={group.name} group={group} />
      ))}
    </div>
  );
}
