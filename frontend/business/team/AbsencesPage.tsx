import { useState } from "react";
import type { Absence, AbsenceKind } from "../../core/contract/index.js";
import { todayIsoDate } from "../../core/money/index.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ABSENCE_CHOICES, absenceDatesProblem, absenceLine } from "./absenceText.js";

const nobodyAway: Absence[] = [];
const SAVE = "save";

interface AbsenceFields {
  kind: AbsenceKind;
  from: string;
  to: string;
  note: string;
}

function AbsenceForm({ fields, saving, onChange, onSave }: { fields: AbsenceFields; saving: boolean; onChange(fields: AbsenceFields): void; onSave(): void }) {
  return (
    <form
      className="panel"
      onSubmit={(event) => {
        event.preventDefault();
        onSave();
      }}
    >
      <label className="field">
        <span>Why</span>
        <select value={fields.kind} onChange={(event) => onChange({ ...fields, kind: event.target.value as AbsenceKind })}>
          {ABSENCE_CHOICES.map(([kind, label]) => (
            <option key={kind} value={kind}>
              {label}
            </option>
          ))}
        </select>
      </label>
      <label className="field">
        <span>From</span>
        <input type="date" value={fields.from} onChange={(event) => onChange({ ...fields, from: event.target.value })} />
      </label>
      <label className="field">
        <span>To</span>
        <input type="date" value={fields.to} onChange={(event) => onChange({ ...fields, to: event.target.value })} />
      </label>
      <label className="field">
        <span>Note</span>
        <input type="text" placeholder="Optional" value={fields.note} onChange={(event) => onChange({ ...fields, note: event.target.value })} />
      </label>
      <p className="muted small">Handing your work over is a separate step, under Requests in the email suite.</p>
      <WriteButton type="submit" className="btn btn-primary" busy={saving}>
        Save
      </WriteButton>
    </form>
  );
}

function AbsenceEntry({ absence, removable, removing, onRemove }: { absence: Absence; removable: boolean; removing: boolean; onRemove(): void }) {
  return (
    <li>
      <div className="panel-list-main">
        <strong>{absence.name}</strong>
        <div className="muted small">{absenceLine(absence)}</div>
      </div>
      <div className="panel-list-side">
        {absence.itemCount > 0 && <span className="chip">{absence.itemCount} handed over</span>}
        {removable && (
          <WriteButton className="link-button small" busy={removing} busyLabel="Removing…" onClick={onRemove}>
            Remove
          </WriteButton>
        )}
      </div>
    </li>
  );
}

/** Who is away, and marking one's own time away. */
export function AbsencesPage() {
  // A failed read shows as nobody away; a change is read again.
  const absences = useRead((api) => api.absences(), [], { failure: { empty: nobodyAway } });
  const manage = useIsOwnerOrAdmin();
  const [open, setOpen] = useState(false);
  const [fields, setFields] = useState<AbsenceFields>(() => ({ kind: "HOLIDAY", from: todayIsoDate(), to: todayIsoDate(), note: "" }));
  // Saving is marked "save", a removal by the absence removed.
  const write = useWrite<string>();
  const [invalid, setInvalid] = useState<string | null>(null);
  const error = invalid ?? write.error;

  const save = async () => {
    const problem = absenceDatesProblem(fields.from, fields.to);
    setInvalid(problem);
    if (problem) return;
    const body = { kind: fields.kind, from: fields.from, to: fields.to, note: fields.note.trim() || null };
    const outcome = await write.run(SAVE, (api) => api.recordAbsence(body), { fallback: "That could not be saved" });
    if (!outcome.done) return;
    setOpen(false);
    setFields((before) => ({ ...before, note: "" }));
  };
  const remove = (absence: Absence) => {
    setInvalid(null);
    void write.run(absence.id, (api) => api.removeAbsence(absence.id), { fallback: "That could not be removed" });
  };

  if (!absences.data) return <ViewSkeleton />;
  return (
    <div className="view-pane">
      <header className="view-head">
        <div>
          <h1>Away</h1>
          <p className="muted">Holidays, sick days and travel. They show on the calendar and on Today, so nobody chases somebody who is not there.</p>
        </div>
        <button type="button" className="btn btn-primary" onClick={() => setOpen(!open)}>
          <Icon name="plus" size={13} />
          Mark time away
        </button>
      </header>
      {error && <div className="banner banner-warn">{error}</div>}
      {open && <AbsenceForm fields={fields} saving={write.running === SAVE} onChange={setFields} onSave={() => void save()} />}
      {absences.data.length === 0 ? (
        <StateCard
          icon="calendar"
          title="Nobody is away"
          body="Mark a holiday and it appears on the calendar, on Today, and beside that person on the People board — so their work can be covered rather than left."
        />
      ) : (
        <ul className="panel-list">
          {absences.data.map((absence) => (
            <AbsenceEntry key={absence.id} absence={absence} removable={absence.mine || manage} removing={write.running === absence.id} onRemove={() => remove(absence)} />
          ))}
        </ul>
      )}
    </div>
  );
}
