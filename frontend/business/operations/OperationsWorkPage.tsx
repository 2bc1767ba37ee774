import type { Reference } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatMoney } from "../../core/money/index.js";
import { useManagementStore } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { openReference } from "../../shell/nav.js";
import { SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { groupByArea, nextDate, type WorkGroup } from "./workGroups.js";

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

function WorkRow({ reference }: { reference: Reference }) {
  return (
    <tr className="clickable" onClick={() => openWork(reference.id)}>
      <td>{reference.code || "—"}</td>
      <td>
        {reference.title}
        {reference.waiting && (
          <span className="muted">
            {" · waiting"}
            {reference.waitingOn && ` on ${reference.waitingOn}`}
          </span>
        )}
      </td>
      <td>{reference.primaryCompanyName || "—"}</td>
      <td>{reference.ownerName || "Nobody"}</td>
      <td>{reference.status ? <span className={`status-chip status-${reference.status.toLowerCase()}`}>{reference.status}</span> : "—"}</td>
      <td>
        <HealthChip health={reference.health} />
      </td>
      <td>{nextDate(reference) ?? "—"}</td>
      <td className="col-amount">
        <OpenMoney reference={reference} />
      </td>
    </tr>
  );
}

function GroupPanel({ group }: { group: WorkGroup }) {
  const waiting = group.references.filter((reference) => reference.waiting).length;
  return (
    <section className="panel">
      <header className="panel-head">
        <h2>{group.name}</h2>
        <span className="muted">
          {group.references.length} active · {waiting} waiting
        </span>
      </header>
      <table className="data-table">
        <thead>
          <tr>
            {["Code", "Title", "Client", "Owner", "Status", "Health", "Next date", "Open money"].map((column) => (
              <th key={column}>{column}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {group.references.map((reference) => (
            <WorkRow key={reference.id} reference={reference} />
          ))}
        </tbody>
      </table>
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
