import { useState } from "react";
import type { BusinessAccess, Module } from "../../core/contract/index.js";
import { BusinessDrawer } from "../frame/BusinessDrawer.js";
import { ACCESS_LEVELS, cellOf, displayLevel, toggled, type LevelOption } from "./accessModel.js";

/** The editor of one department's access to one module: a level, or capabilities one by one. */
export function AccessCellDrawer({ access, departmentId, module, saving, onLevel, onCapabilities, onClose }: {
  access: BusinessAccess;
  departmentId: string;
  module: Module;
  /** This cell's write runs. */
  saving: boolean;
  onLevel: (level: LevelOption["value"]) => void;
  onCapabilities: (capabilities: string[]) => void;
  onClose: () => void;
}) {
  const cell = cellOf(access, departmentId, module.key);
  // Taken when the drawer opens and kept while it stays open, reloads included.
  const [selection, setSelection] = useState<string[]>(() => [...(cell?.capabilities ?? [])]);
  const department = access.departments.find((candidate) => candidate.id === departmentId)?.name;
  const active = displayLevel(cell);
  return (
    <BusinessDrawer label={`${module.name} access for ${department ?? "department"}`} title={module.name} sub={department} onClose={onClose}>
      <h3>Level</h3>
      <ul className="level-list">
        {ACCESS_LEVELS.map((option) => (
          <li key={option.value}>
            <button
              type="button"
              className={option.value === active ? "level-option is-active" : "level-option"}
              aria-pressed={option.value === active}
              onClick={() => onLevel(option.value)}
            >
              <strong>{option.label}</strong>
              <span className="muted small">{option.hint}</span>
            </button>
          </li>
        ))}
      </ul>
      <h3>Capabilities</h3>
      <p className="muted small">
        What is actually enforced. Choosing a level above sets these; changing them here directly means no level describes this department
        any more, and the grid will say Custom.
      </p>
      <ul className="capability-list">
        {module.capabilities.map((capability) => (
          <li key={capability}>
            <label>
              <input type="checkbox" checked={selection.includes(capability)} onChange={() => setSelection((now) => toggled(now, capability))} />
              <code>{capability}</code>
            </label>
          </li>
        ))}
      </ul>
      <div className="drawer-actions">
        <button type="button" className="btn-primary" disabled={saving} onClick={() => onCapabilities(selection)}>
          Save capabilities
        </button>
      </div>
    </BusinessDrawer>
  );
}
