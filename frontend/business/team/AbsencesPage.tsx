import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { Absence, AbsenceKind } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { todayIsoDate } from "../../core/money/index.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ABSENCE_CHOICES, absenceLine } from "./absenceText.js";

// A failed read shows as nobody away.
const readAbsences = () => apiClient.absences().catch((): Absence[] => []);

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
      <button type="submit" className="btn btn-primary" disabled={saving}>
        {saving ? "Saving…" : "Save"}
      </button>
    </form>
  );
}

function AbsenceEntry({ absence, removable, onRemove }: { absence: Absence; removable: boolean; onRemove(): void }) {
  return (
    <li>
      <div className="panel-list-main">
        <strong>{absence.name}</strong>
        <div className="muted small">{absenceLine(absence)}</div>
      </div>
      <div className="panel-list-side">
        {absence.itemCount > 0 && <span className="chip">{absence.itemCount} handed over</span>}
        {removable && (
          <button type="button" className="link-button small" onClick={onRemove}>
            Remove
          </button>
        )}
      </div>
    </li>
  );
}

/** Who is away, and marking one's own time away. */
export function AbsencesPage() {
  const absences = useRead(readAbsences, []);
  const manage = useIsOwnerOrAdmin();
  const [open, setOpen] = useState(false);
  const [fields, setFields] = useState<AbsenceFields>(() => ({ kind: "HOLIDAY", from: todayIsoDate(), to: todayIsoDate(), note: "" }));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const save = async () => {
    if (fields.to < fields.from) return setError("That ends before it starts.");
    setSaving(true);
    setError(null);
    try {
      await apiClient.recordAbsence({ kind: fields.kind, from: fields.from, to: fields.to, note: fields.note.trim() || null });
      setOpen(false);
      setFields((before) => ({ ...before, note: "" }));
      absences.reload();
    } catch (failure) {
      setError(errorText(failure, "That could not be saved"));
    } finally {
      setSaving(false);
    }
  };
  const remove = async (absence: Absence) => {
    try {
      await apiClient.removeAbsence(absence.id);
      absences.reload();
    } catch (failure) {
      setError(errorText(failure, "That could not be removed"));
    }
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
      {open && <AbsenceForm fields={fields} saving={saving} onChange={setFields} onSave={() => void save()} />}
      {absences.data.length === 0 ? (
        <StateCard
          icon="calendar"
          title="Nobody is away"
          body="Mark a holiday and it appears on the calendar, on Today, and beside that person on the People board — so their work can be covered rather than left."
        />
      ) : (
        <ul className="panel-list">
          {absences.data.map((absence) => (
            <AbsenceEntry key={absence.id} absence={absence} removable={absence.mine || manage} onRemove={() => void remove(absence)} />
          ))}
        </ul>
      )}
    </div>
  );
}
