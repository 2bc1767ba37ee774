import type { Module } from "../../core/contract/index.js";
import { BusinessDrawer } from "../frame/BusinessDrawer.js";
import { toggled } from "../access/accessModel.js";

/** The role being edited; its capabilities keep the order they were ticked in. */
export interface RoleCopy {
  id: string | null;
  name: string;
  description: string;
  capabilities: string[];
}

/** A role's capabilities grouped by the modules offered; a capability of no listed module stays in the copy unseen. */
export function RoleDrawer({ copy, modules, busy, onEdit, onSave, onDelete, onClose }: {
  copy: RoleCopy;
  modules: readonly Module[];
  busy: boolean;
  onEdit: (copy: RoleCopy) => void;
  onSave: () => void;
  onDelete: () => void;
  onClose: () => void;
}) {
  const title = copy.id ? "Edit role" : "Add role";
  return (
    <BusinessDrawer label={title} title={title} onClose={onClose}>
      <label className="field">
        <span>Name</span>
        <input autoFocus value={copy.name} placeholder="Reservations Manager" onChange={(event) => onEdit({ ...copy, name: event.target.value })} />
      </label>
      <label className="field">
        <span>What it is for</span>
        <input value={copy.description} placeholder="Optional" onChange={(event) => onEdit({ ...copy, description: event.target.value })} />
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
      <div className="drawer-actions">
        {copy.id && (
          <button type="button" className="btn-danger" disabled={busy} onClick={onDelete}>
            Delete role
          </button>
        )}
        <button type="button" className="btn-primary" disabled={busy || copy.name.trim() === ""} onClick={onSave}>
          {copy.id ? "Save role" : "Add role"}
        </button>
      </div>
    </BusinessDrawer>
  );
}
