import { useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import { AddFieldRequest, checkFields, choiceKinds, inputLimits, type FieldKind, type ObjectType } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { ErrorState } from "../../../shell/StateCards.js";
import { useWrite } from "../../../shell/useWrite.js";
import { ViewSkeleton } from "../../../shell/ViewSkeleton.js";
import { WriteButton } from "../../../shell/WriteButton.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { useManagementOverview } from "../recordReads.js";
import { choicesFromText, fieldKindLabel, fieldKindLabels, NAME_WITHOUT_KEY, newField, newObjectType, type NewTypeForm } from "./objectKinds.js";

const noTypes: ObjectType[] = [];
const emptyType: NewTypeForm = { singular: "", plural: "", prefix: "" };

type Change = "type" | "field" | { removing: string };

function FieldTable({ type, running, onRemove }: { type: ObjectType; running: Change | null; onRemove(fieldId: string): void }) {
  return (
    <table className="record-table">
      <thead>
        <tr>
          <th>Label</th>
          <th>Key</th>
          <th>Type</th>
          <th className="col-actions" />
        </tr>
      </thead>
      <tbody>
        {(type.fields ?? []).map((field) => (
          <tr key={field.id}>
            <td>{field.label}</td>
            <td className="muted">{field.key}</td>
            <td>{fieldKindLabel(field.kind)}</td>
            <td className="col-actions">
              {field.system ? (
                <span className="muted small">part of the object</span>
              ) : (
                <button type="button" className="icon-button" title="Remove field" disabled={running !== null} onClick={() => onRemove(field.id)}>
                  <Icon name="trash" size={14} />
                </button>
              )}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** The record types of the workspace: new types, and the fields of each added and removed. */
export function ObjectsEditor() {
  const overview = useManagementOverview();
  const types = overview.data?.objectTypes ?? noTypes;
  const [chosen, setChosen] = useState<string | null>(null);
  const write = useWrite<Change>();
  const [typeForm, setTypeForm] = useState(emptyType);
  const [label, setLabel] = useState("");
  const [kind, setKind] = useState<FieldKind>("TEXT");
  const [choices, setChoices] = useState("");
  const asksChoices = choiceKinds.has(kind);
  const fieldReady = label.trim() !== "" && (!asksChoices || choicesFromText(choices).length > 0);
  const selected = types.find((t) => t.key === chosen) ?? types[0];

  /** Runs one change; on success clears its form. The types are read again by the change itself. */
  const change = async (mark: Change, send: (api: ApiClient) => Promise<unknown>, done: () => void) => {
    const outcome = await write.run(mark, send, { fallback: "That did not work" });
    if (outcome.done) done();
  };
  const createType = () => {
    if (!typeForm.singular.trim()) return;
    const type = newObjectType(typeForm);
    void change(
      "type",
      (api) => {
        if (!type.key) throw new Error(NAME_WITHOUT_KEY);
        return api.managementCreateObject(type);
      },
      () => setTypeForm(emptyType),
    );
  };
  const addField = () => {
    if (!fieldReady || !selected) return;
    void change(
      "field",
      (api) => {
        const field = newField(label, kind, choices);
        checkFields([["New field", AddFieldRequest.shape.label, field.label]]);
        if (!field.key) throw new Error(NAME_WITHOUT_KEY);
        return api.managementAddField(selected.key, field);
      },
      () => {
        setLabel("");
        setKind("TEXT");
        setChoices("");
      },
    );
  };
  const removeField = (fieldId: string) => void change({ removing: fieldId }, (api) => api.managementDeleteField(fieldId), () => {});

  // Until the types are known the editor would read as one without any.
  if (!overview.data) return overview.failed ? <ErrorState message={errorText(overview.error, "The objects could not be loaded")} onRetry={overview.reload} /> : <ViewSkeleton />;
  return (
    <div className="records-view">
      <div className="records-head">
        <div>
          <h1>Objects and fields</h1>
          <p className="muted small">What this workspace keeps track of. Anything you create here behaves exactly like the objects Zarim ships.</p>
        </div>
      </div>
      {write.error && <div className="banner banner-warn">{write.error}</div>}
      <div className="objects-layout">
        <div className="objects-list">
          <div className="choice-list">
            {types.map((type) => (
              <button key={type.key} type="button" className={type === selected ? "choice is-active" : "choice"} aria-pressed={type === selected} onClick={() => setChosen(type.key)}>
                <Icon name="list" size={14} /> {type.namePlural}
                {type.systemKey && <span className="tag-chip">shipped</span>}
              </button>
            ))}
          </div>
          <div className="inline-create column">
            <strong>New object</strong>
            <input value={typeForm.singular} placeholder="Singular, e.g. Vehicle" onChange={(e) => setTypeForm({ ...typeForm, singular: e.target.value })} />
            <input value={typeForm.plural} placeholder="Plural, e.g. Vehicles" onChange={(e) => setTypeForm({ ...typeForm, plural: e.target.value })} />
            <input value={typeForm.prefix} maxLength={8} placeholder="Code prefix, e.g. VEH" onChange={(e) => setTypeForm({ ...typeForm, prefix: e.target.value })} />
            <WriteButton className="btn btn-primary" busy={write.running === "type"} busyLabel="Creating…" disabled={write.running !== null || !typeForm.singular.trim()} onClick={createType}>
              Create object
            </WriteButton>
          </div>
        </div>
        <div className="objects-fields">
          {selected ? (
            <>
              <h2>{selected.nameSingular} fields</h2>
              <FieldTable type={selected} running={write.running} onRemove={removeField} />
              <div className="inline-create">
                <input value={label} placeholder="New field, e.g. Registration" {...inputLimits(AddFieldRequest.shape.label)} onChange={(e) => setLabel(e.target.value)} />
                <select aria-label="Kind of field" value={kind} onChange={(e) => setKind(e.target.value as FieldKind)}>
                  {[...fieldKindLabels].map(([value, text]) => (
                    <option key={value} value={value}>
                      {text}
                    </option>
                  ))}
                </select>
                {asksChoices && (
                  <input aria-label="Choices" value={choices} placeholder="Choices, separated by commas" onChange={(e) => setChoices(e.target.value)} />
                )}
                <WriteButton className="btn btn-primary" busy={write.running === "field"} busyLabel="Adding…" disabled={write.running !== null || !fieldReady} onClick={addField}>
                  Add field
                </WriteButton>
              </div>
            </>
          ) : (
            <p className="muted">Create an object to give it fields.</p>
          )}
        </div>
      </div>
    </div>
  );
}
