import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { checkFields, SaveAreaRequest, type AccessDepartment, type PersonWorkload } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { counted } from "../../shell/counted.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { refusalOf, type Refusal } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { cellOf, DEPARTMENT_SWATCHES, hasAccess } from "../access/accessModel.js";
import { DepartmentDot } from "../access/DepartmentDot.js";
import { swatchOf } from "../areas/areaColours.js";
import { DepartmentDrawer, type DepartmentCopy } from "./DepartmentDrawer.js";

// A board that cannot be read shows nobody; the access is what the builder cannot do without.
const readOrganization = (api: ApiClient) => Promise.all([api.businessAccess(), api.peopleBoard().catch((): PersonWorkload[] => [])]);

const firstSwatch = DEPARTMENT_SWATCHES[0]?.name ?? "blue";
const newCopy: DepartmentCopy = { id: null, name: "", code: "", colour: firstSwatch };
const copyOf = (department: AccessDepartment): DepartmentCopy => ({
  id: department.id,
  name: department.name,
  code: department.code ?? "",
  colour: department.colour ? swatchOf(department.colour).name : firstSwatch,
});

/** The body a department is saved with: names trimmed, a blank code as none. */
export const departmentBody = (copy: DepartmentCopy) => ({ name: copy.name.trim(), code: copy.code.trim() || null, colour: copy.colour });

/** The company's departments, what each reaches and who is in it, and who is in none. */
export function DepartmentBuilder() {
  const read = useRead(readOrganization, []);
  const [copy, setCopy] = useState<DepartmentCopy | null>(null);
  const save = useWrite();
  // A save's failure is said in the drawer that sent it; the page says only what it could not read.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const banner = read.failed ? errorText(read.error, "Could not load the organization") : null;
  const edit = (next: DepartmentCopy | null) => {
    setRefusal(null);
    setCopy(next);
  };

  const write = async (department: DepartmentCopy) => {
    if (department.name.trim() === "") return;
    const body = departmentBody(department);
    const { shape } = SaveAreaRequest;
    const outcome = await save.run(
      true,
      (api) => {
        checkFields([["Name", shape.name, body.name, "name"], ["Short code", shape.code, body.code, "code"]]);
        return api.saveArea(department.id, body);
      },
      { fallback: "Could not save that department" },
    );
    setRefusal(refusalOf(outcome));
    if (outcome.done) setCopy(null);
  };

  if (!read.data) return banner ? <div className="banner banner-warn">{banner}</div> : <SkeletonList rows={5} />;
  const [access, board] = read.data;
  const unassigned = board.filter((person) => person.areas.length === 0);
  return (
    <div className="org-builder">
      {banner && <div className="banner banner-warn">{banner}</div>}
      <div className="org-tree">
        {access.departments.length === 0 ? (
          <div className="business-empty">
            <Icon name="building" size={22} />
            <h3>No departments yet</h3>
            <p>Departments are how this company is organised, and access is given to them rather than to people one at a time. Add the first one to begin.</p>
          </div>
        ) : (
          <ul className="org-branches">
            {access.departments.map((department) => {
              const reached = access.modules.filter((module) => hasAccess(cellOf(access, department.id, module.key)));
              const people = board.filter((person) => person.areas.some((area) => area.id === department.id));
              return (
                <li key={department.id} className="org-branch">
                  <div className="org-branch-main">
                    <DepartmentDot colour={department.colour} />
                    <div className="org-branch-text">
                      <strong>{department.name}</strong>
                      <span className="muted small">
                        {counted(department.people, "person", "people")}
                        {department.code && ` · ${department.code}`}
                      </span>
                      <div className="org-chips">
                        {reached.length === 0 ? (
                          <span className="org-chip org-chip-none">No access yet</span>
                        ) : (
                          reached.map((module) => (
                            <span key={module.key} className="org-chip">
                              {module.name}
                            </span>
                          ))
                        )}
                      </div>
                      {people.length > 0 && <span className="muted small">{people.map((person) => person.name).join(", ")}</span>}
                    </div>
                    <button type="button" className="icon-button" aria-label={`Edit ${department.name}`} onClick={() => edit(copyOf(department))}>
                      <Icon name="pen" size={15} />
                    </button>
                  </div>
                </li>
              );
            })}
          </ul>
        )}
      </div>
      <div>
        <button type="button" className="btn-secondary" onClick={() => edit(newCopy)}>
          <Icon name="plus" size={14} />
          Add department
        </button>
      </div>
      {unassigned.length > 0 && (
        <div className="org-unassigned">
          <h3>Not in a department</h3>
          <p className="muted small">These people have no department, so they inherit no access. They can still work in Mail — most people never need Business at all.</p>
          <ul>
            {unassigned.map((person) => (
              <li key={person.membershipId}>{person.name}</li>
            ))}
          </ul>
        </div>
      )}
      {copy && (
        <DepartmentDrawer copy={copy} saving={save.running !== null} refusal={refusal} onEdit={setCopy} onSave={() => void write(copy)} onClose={() => edit(null)} />
      )}
    </div>
  );
}
