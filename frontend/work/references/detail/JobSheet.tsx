import { useState, type ReactNode } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import type { Area, ReferenceDetail, WaitingOn } from "../../../core/contract/index.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import type { IconName } from "../../../styles/icons/iconSet.js";
import { HealthChips } from "../ReferenceChips.js";
import {
  formatJobDate,
  isEmptySheet,
  lastHeardLabel,
  openMoneyLabel,
  runsLabel,
  waitingFact,
  WaitingOnLabels,
} from "./jobSheetText.js";
import { useWorkStore } from "../../../core/stores/index.js";

interface SheetForm {
  startsOn: string;
  endsOn: string;
  dueOn: string;
  areaId: string;
  waitingOn: string;
}

const formOf = (r: ReferenceDetail): SheetForm => ({
  startsOn: r.startsOn ?? "",
  endsOn: r.endsOn ?? "",
  dueOn: r.dueOn ?? "",
  areaId: r.areaId ?? "",
  waitingOn: r.waitingOn ?? "",
});

const orNull = (value: string) => (value === "" ? null : value);

function JobFact({ label, value }: { label: string; value: string | null }) {
  if (!value) return null;
  return (
    <div className="job-fact">
      <dt>{label}</dt>
      <dd>{value}</dd>
    </div>
  );
}

function JobCount({ icon, count, word, warn, tail }: { icon: IconName; count: number; word: string; warn?: boolean; tail?: ReactNode }) {
  if (count === 0) return null;
  return (
    <span className={`job-count${warn ? " is-warn" : ""}`}>
      <Icon name={icon} size={12} />
      {count} {word}
      {tail}
    </span>
  );
}

function JobFacts({ reference }: { reference: ReferenceDetail }) {
  const money = reference.financePendingMinor;
  return (
    <dl className="job-facts">
      <JobFact label="Runs" value={runsLabel(reference)} />
      <JobFact label="Deadline" value={reference.dueOn ? formatJobDate(reference.dueOn) : null} />
      <JobFact label="Client" value={reference.primaryCompanyName ?? null} />
      <JobFact label="Owner" value={reference.ownerName ?? null} />
      <JobFact label="Area" value={reference.areaName ?? null} />
      <JobFact label="Waiting on" value={waitingFact(reference.waitingOn)} />
      <JobFact label="Open money" value={money && money > 0 ? openMoneyLabel(money, reference.financeCurrency) : null} />
      <JobFact label="Last heard" value={reference.lastExternalAt ? `${lastHeardLabel(reference.lastExternalAt)} from outside` : null} />
    </dl>
  );
}

const noAreas: Area[] = [];
const readAreas = (api: ApiClient) => api.areas();

/** The facts that place a reference in time and in the organisation, and the form that sets them. */
export function JobSheet({ reference }: { reference: ReferenceDetail }) {
  const [editing, setEditing] = useState(false);
  const write = useWrite();
  const error = write.error;
  const [form, setForm] = useState(() => formOf(reference));
  // A failed load offers no areas.
  const areas = useRead(readAreas, []).data ?? noAreas;
  const { id, startsOn, endsOn, dueOn, areaId, waitingOn } = reference;

  // The form follows the reference whenever its id or one of the five fields changes.
  const formKey = [id, startsOn, endsOn, dueOn, areaId, waitingOn].join("|");
  const [shownKey, setShownKey] = useState(formKey);
  if (shownKey !== formKey) {
    setShownKey(formKey);
    setForm(formOf(reference));
  }

  const empty = isEmptySheet(reference);
  const field = (name: keyof SheetForm) => ({
    value: form[name],
    onChange: (event: { target: { value: string } }) => setForm((now) => ({ ...now, [name]: event.target.value })),
  });

  async function save() {
    const outcome = await write.run(
      true,
      () =>
        useWorkStore.getState().updateReference(id, {
          startsOn: orNull(form.startsOn),
          endsOn: orNull(form.endsOn),
          dueOn: orNull(form.dueOn),
          areaId: orNull(form.areaId),
          waitingOn: orNull(form.waitingOn) as WaitingOn | null,
        }),
      { fallback: "That could not be saved" },
    );
    if (outcome.done) setEditing(false);
  }

  const overdue = reference.overdueTodoCount ?? 0;
  return (
    <section className="job-sheet">
      <header>
        <strong>The job</strong>
        <HealthChips reasons={reference.health?.reasons ?? []} limit={3} />
        <button type="button" className="link-button small" onClick={() => setEditing(!editing)}>
          {editing ? "Done" : empty ? "Fill this in" : "Edit"}
        </button>
      </header>
      {error && <div className="banner banner-warn">{error}</div>}
      {editing ? (
        <div className="job-edit">
          <div className="field-row">
            <label className="field">
              <span>Starts</span>
              <input type="date" {...field("startsOn")} />
            </label>
            <label className="field">
              <span>Ends</span>
              <input type="date" {...field("endsOn")} />
            </label>
            <label className="field">
              <span>Deadline</span>
              <input type="date" {...field("dueOn")} />
            </label>
          </div>
          <div className="field-row">
            <label className="field">
              <span>Area</span>
              <select {...field("areaId")}>
                <option value="">Not assigned</option>
                {areas.map((area) => (
                  <option key={area.id} value={area.id}>
                    {area.name}
                  </option>
                ))}
              </select>
            </label>
            <label className="field">
              <span>Waiting on</span>
              <select {...field("waitingOn")}>
                {WaitingOnLabels.map((entry) => (
                  <option key={entry.value} value={entry.value}>
                    {entry.option}
                  </option>
                ))}
              </select>
            </label>
          </div>
          <div className="batch-bar">
            <span className="muted small">These are the facts the calendar, Today and the People board are built from.</span>
            <WriteButton busy={write.running !== null} className="btn btn-primary" onClick={() => void save()}>
              Save
            </WriteButton>
          </div>
        </div>
      ) : empty ? (
        <p className="muted small">
          Give this job its dates, its area and who it is waiting on, and it starts appearing on the calendar, on Today and on the team
          board — instead of only in the mail it came from.
        </p>
      ) : (
        <JobFacts reference={reference} />
      )}
      <div className="job-counts">
        <JobCount
          icon="checkSquare"
          count={reference.openTodoCount}
          word="open"
          warn={overdue !== 0}
          tail={overdue !== 0 && <span className="muted small"> · {overdue} late</span>}
        />
        <JobCount icon="message" count={reference.openRequestCount ?? 0} word="questions" />
        <JobCount icon="shield" count={reference.pendingApprovalCount ?? 0} word="decisions" />
        <JobCount icon="mail" count={reference.messageCount} word="messages" />
        <JobCount icon="paperclip" count={reference.fileCount} word="files" />
      </div>
    </section>
  );
}
