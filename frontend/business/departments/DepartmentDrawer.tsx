import { inputLimits, SaveAreaRequest, type AreaColour } from "../../core/contract/index.js";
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

export function DepartmentDrawer({ copy, saving, onEdit, onSave, onClose }: {
  copy: DepartmentCopy;
  saving: boolean;
  onEdit: (copy: DepartmentCopy) => void;
  onSave: () => void;
  onClose: () => void;
}) {
  const title = copy.id ? "Edit department" : "Add department";
  return (
    <BusinessDrawer label={title} title={title} onClose={onClose}>
      <label className="field">
        <span>Name</span>
        <input autoFocus value={copy.name} placeholder="Groups, Reservations, Finance" {...inputLimits(SaveAreaRequest.shape.name)} onChange={(event) => onEdit({ ...copy, name: event.target.value })} />
      </label>
      <label className="field">
        <span>Short code</span>
        <ShortCodeInput value={copy.code} placeholder="Optional" onChange={(code) => onEdit({ ...copy, code })} />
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
      <WriteButton className="btn-primary" busy={saving} disabled={copy.name.trim() === ""} onClick={onSave}>
        {copy.id ? "Save" : "Add department"}
      </WriteButton>
      <p className="muted small">Give it access on the Access tab once it exists. A department with no access reaches nothing, which is the safe place to start.</p>
    </BusinessDrawer>
  );
}
