import { useState } from "react";
import { accessCellKey, type Module } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { counted } from "../../shell/counted.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SideScroll } from "../lists/SideScroll.js";
import { AccessCellDrawer } from "./AccessCellDrawer.js";
import { cellOf, cellTooltip, displayLevel, LEVEL_TONES, levelLabel, type LevelOption } from "./accessModel.js";
import { DepartmentDot } from "./DepartmentDot.js";

/** The grid of departments by modules: what each department may reach, edited cell by cell. */
export function AccessMatrix() {
  // Read again after every change of a cell.
  const read = useRead((api) => api.businessAccess(), []);
  const [editing, setEditing] = useState<{ departmentId: string; module: Module } | null>(null);
  // The one cell saved at a time, marked by its key.
  const write = useWrite<string>();
  const saving = write.running;
  const banner = write.error ?? (read.failed ? errorText(read.error, "Could not load access") : null);

  const save = (departmentId: string, moduleKey: string, change: { level: LevelOption["value"] } | { capabilities: string[] }) => {
    // "None" is no cell: the write takes the access away with a null level.
    const body = "level" in change ? { level: change.level === "NONE" ? null : change.level } : { capabilities: change.capabilities };
    return write.run(accessCellKey(departmentId, moduleKey), (api) => api.setBusinessAccess({ departmentId, moduleKey, ...body }), { fallback: "Could not save that" });
  };

  const access = read.data;
  if (!access) {
    return (
      <section className="pane business-pane" aria-label="Access">
        {banner ? <div className="banner banner-warn">{banner}</div> : <SkeletonList rows={5} />}
      </section>
    );
  }
  if (access.departments.length === 0) {
    return (
      <section className="pane business-pane" aria-label="Access">
        <header className="business-head">
          <h2>Access</h2>
        </header>
        <div className="business-empty">
          <Icon name="building" size={22} />
          <h3>No departments yet</h3>
          <p>
            Access is given to departments, so the company needs its shape before it can have permissions. Add departments in Organization,
            then come back here.
          </p>
        </div>
      </section>
    );
  }
  return (
    <section className="pane business-pane" aria-label="Access">
      <header className="business-head">
        <h2>Access</h2>
        <p className="muted">What each department may reach. A person can differ from their department — open somebody in People to give them an exception.</p>
      </header>
      {banner && <div className="banner banner-warn">{banner}</div>}
      <SideScroll className="matrix-scroll" label="the modules">
        <table className="matrix">
          <thead>
            <tr>
              <th className="matrix-corner">Department</th>
              {access.modules.map((module) => (
                <th key={module.key}>
                  {module.name}
                  {module.status === "SHELL" && <span className="matrix-tag">Early</span>}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {access.departments.map((department) => (
              <tr key={department.id}>
                <th scope="row">
                  <span className="matrix-row-head">
                    <DepartmentDot colour={department.colour} />
                    {department.name}
                    <span className="muted small"> {counted(department.people, "person", "people")}</span>
                  </span>
                </th>
                {access.modules.map((module) => {
                  const cell = cellOf(access, department.id, module.key);
                  const level = displayLevel(cell);
                  return (
                    <td key={module.key}>
                      <button
                        type="button"
                        className={`matrix-cell tone-${LEVEL_TONES[level]}`}
                        title={cellTooltip(cell)}
                        disabled={saving === accessCellKey(department.id, module.key)}
                        onClick={() => setEditing({ departmentId: department.id, module })}
                      >
                        {levelLabel(level)}
                      </button>
                    </td>
                  );
                })}
              </tr>
            ))}
          </tbody>
        </table>
      </SideScroll>
      {editing && (
        <AccessCellDrawer
          access={access}
          departmentId={editing.departmentId}
          module={editing.module}
          saving={saving === accessCellKey(editing.departmentId, editing.module.key)}
          onLevel={(level) => {
            setEditing(null);
            void save(editing.departmentId, editing.module.key, { level });
          }}
          onCapabilities={(capabilities) => void save(editing.departmentId, editing.module.key, { capabilities })}
          onClose={() => setEditing(null)}
        />
      )}
    </section>
  );
}
