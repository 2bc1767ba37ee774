import { inputLimits, SaveAreaRequest, type AreaColour } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { type Refusal, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { DEPARTMENT_SWATCHES } from "../access/accessModel.js";
import { ShortCodeInput } from "../areas/ShortCodeInput.js";
import { BusinessDrawer } from "../frame/BusinessDrawer.js";

/** The department being edited: no id for a new one, an empty code for none. */
export interface DepartmentCopy {
  id: string | null;
  name: string;
  code: string;
  colour: AreaColour;
}

export function DepartmentDrawer({ copy, saving, refusal, onEdit, onSave, onClose }: {
  copy: DepartmentCopy;
  saving: boolean;
  /** Why the last save did not land, said in the drawer at the fields it names. */
  refusal: Refusal | null;
  onEdit: (copy: DepartmentCopy) => void;
  onSave: () => void;
  onClose: () => void;
}) {
  const title = copy.id ? "Edit department" : "Add department";
  const { textId, marks } = useRefusalMarks(refusal);
  return (
    <BusinessDrawer label={title} title={title} onClose={onClose}>
      <label className="field">
        <span>Name</span>
        <input autoFocus {...marks("name")} value={copy.name} placeholder="Groups, Reservations, Finance" {...inputLimits(SaveAreaRequest.shape.name)} onChange={(event) => onEdit({ ...copy, name: event.target.value })} />
      </label>
      <label className="field">
        <span>Short code</span>
        <ShortCodeInput {...marks("code")} value={copy.code} placeholder="Optional" onChange={(code) => onEdit({ ...copy, code })} />
      </label>
      <div className="field">
        <span>Colour</span>
        <div className="colour-row">
          {DEPARTMENT_SWATCHES.map((swatch) => (
            <button
              key={swatch.name}
              type="button"
              className={swatch.name === copy.colour ? "colour-swatch is-active" : "colour-swatch"}
              aria-label={swatch.name}
              aria-pressed={swatch.name === copy.colour}
              style={{ background: swatch.hex }}
              onClick={() => onEdit({ ...copy, colour: swatch.name })}
            />
          ))}
        </div>
      </div>
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <WriteButton className="btn-primary" busy={saving} disabled={copy.name.trim() === ""} onClick={onSave}>
        {copy.id ? "Save" : "Add department"}
      </WriteButton>
      <p className="muted small">Give it access on the Access tab once it exists. A department with no access reaches nothing, which is the safe place to start.</p>
    </BusinessDrawer>
  );
}
