import { inputLimits, SaveBusinessRoleRequest, type Module } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { type Refusal, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { BusinessDrawer } from "../frame/BusinessDrawer.js";
import { toggled } from "../access/accessModel.js";

/** A change the drawer starts. */
export type RoleChange = "save" | "delete";

/** The role being edited; its capabilities keep the order they were ticked in. */
export interface RoleCopy {
  id: string | null;
  name: string;
  description: string;
  capabilities: string[];
}

/** A role's capabilities grouped by the modules offered; a capability of no listed module stays in the copy unseen. */
export function RoleDrawer({ copy, modules, running, refusal, onEdit, onSave, onDelete, onClose }: {
  copy: RoleCopy;
  modules: readonly Module[];
  /** The change of this role that runs, if one does. */
  running: RoleChange | null;
  /** Why the last change did not land, said in the drawer at the fields it names. */
  refusal: Refusal | null;
  onEdit: (copy: RoleCopy) => void;
  onSave: () => void;
  onDelete: () => void;
  onClose: () => void;
}) {
  const title = copy.id ? "Edit role" : "Add role";
  const { textId, marks } = useRefusalMarks(refusal);
  return (
    <BusinessDrawer label={title} title={title} onClose={onClose}>
      <label className="field">
        <span>Name</span>
        <input autoFocus {...marks("name")} value={copy.name} placeholder="Reservations Manager" {...inputLimits(SaveBusinessRoleRequest.shape.name)} onChange={(event) => onEdit({ ...copy, name: event.target.value })} />
      </label>
      <label className="field">
        <span>What it is for</span>
        <input {...marks("description")} value={copy.description} placeholder="Optional" {...inputLimits(SaveBusinessRoleRequest.shape.description)} onChange={(event) => onEdit({ ...copy, description: event.target.value })} />
      </label>
      <h3>Capabilities</h3>
      {modules.map((module) => (
        <details key={module.key} className="capability-group">
          <summary>
            {module.name}
            {module.capabilities.some((capability) => copy.capabilities.includes(capability)) && <span className="matrix-tag">In role</span>}
          </summary>
          <ul className="capability-list">
            {module.capabilities.map((capability) => (
              <li key={capability}>
                <label>
                  <input
                    type="checkbox"
                    checked={copy.capabilities.includes(capability)}
                    onChange={() => onEdit({ ...copy, capabilities: toggled(copy.capabilities, capability) })}
                  />
                  <code>{capability}</code>
                </label>
              </li>
            ))}
          </ul>
        </details>
      ))}
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="drawer-actions">
        {copy.id && (
          <WriteButton className="btn-danger" busy={running === "delete"} busyLabel="Deleting…" disabled={running !== null} onClick={onDelete}>
            Delete role
          </WriteButton>
        )}
        <WriteButton className="btn-primary" busy={running === "save"} disabled={running !== null || copy.name.trim() === ""} onClick={onSave}>
          {copy.id ? "Save role" : "Add role"}
        </WriteButton>
      </div>
    </BusinessDrawer>
  );
}
