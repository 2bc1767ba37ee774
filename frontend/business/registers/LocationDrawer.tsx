import { inputLimits, SaveLocationRequest } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { type Refusal, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { BusinessDrawer } from "../frame/BusinessDrawer.js";
import { locationKindLabel, locationKinds, type LocationForm, type LocationWrite } from "./locationForm.js";

/** Adds or edits one location; archiving is offered for one that exists. */
export function LocationDrawer({ form, running, refusal, onEdit, onSave, onArchive, onClose }: {
  form: LocationForm;
  /** Why the last save or archive did not go through, said where the typing is, at the fields it names. */
  refusal: Refusal | null;
  /** The write under way, if any. */
  running: LocationWrite | null;
  onEdit: (form: LocationForm) => void;
  onSave: () => void;
  onArchive: () => void;
  onClose: () => void;
}) {
  const title = form.id ? "Edit location" : "Add location";
  const text = (field: "name" | "code" | "city" | "country") => (event: { target: { value: string } }) => onEdit({ ...form, [field]: event.target.value });
  const { textId, marks } = useRefusalMarks(refusal);
  const kinds = locationKinds.some((entry) => entry.kind === form.kind) ? locationKinds : [...locationKinds, { kind: form.kind, label: locationKindLabel(form.kind) }];
  return (
    <BusinessDrawer label={title} title={title} onClose={onClose}>
      <label className="field">
        <span>Name</span>
        <input autoFocus {...marks("name")} value={form.name} placeholder="Barcelona office" {...inputLimits(SaveLocationRequest.shape.name)} onChange={text("name")} />
      </label>
      <label className="field">
        <span>Kind</span>
        <select value={form.kind} onChange={(event) => onEdit({ ...form, kind: event.target.value })}>
          {kinds.map((entry) => (
            <option key={entry.kind} value={entry.kind}>
              {entry.label}
            </option>
          ))}
        </select>
      </label>
      <label className="field">
        <span>City</span>
        <input {...marks("city")} value={form.city} {...inputLimits(SaveLocationRequest.shape.city)} onChange={text("city")} />
      </label>
      <label className="field">
        <span>Country</span>
        <input {...marks("country")} value={form.country} {...inputLimits(SaveLocationRequest.shape.country)} onChange={text("country")} />
      </label>
      <label className="field">
        <span>Short code</span>
        <input {...marks("code")} value={form.code} placeholder="Optional" {...inputLimits(SaveLocationRequest.shape.code)} onChange={text("code")} />
      </label>
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="drawer-actions">
        <WriteButton className="btn-primary" busy={running === "save"} disabled={running !== null || form.name.trim() === ""} onClick={onSave}>
          {form.id ? "Save" : "Add location"}
        </WriteButton>
        {form.id && (
          <WriteButton className="btn-danger" busy={running === "archive"} busyLabel="Archiving…" disabled={running !== null} onClick={onArchive}>
            Archive
          </WriteButton>
        )}
      </div>
      {form.id && <p className="muted small">Archiving hides it from new work and leaves anything already pointing at it intact.</p>}
    </BusinessDrawer>
  );
}
