import { useEffect, useMemo, useRef, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { checkFields, SaveOrgUnitRequest, type Employment, type OrgUnit } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { useRead } from "../../shell/useRead.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { SettingsPageHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { askName } from "./askName.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { LoadFailed } from "./StructureNotes.js";
import { CHILD_UNIT_KIND, UNIT_KIND_LABELS, flattenUnits, indentedName, moveTargets, type PlacedUnit } from "./unitTree.js";
import { useStructureAction, type StructureAction } from "./useStructureAction.js";

const KIND_ICONS: Readonly<Record<OrgUnit["kind"], IconName>> = { DEPARTMENT: "building", SUBDEPARTMENT: "folder", TEAM: "users" };
const TOP_LEVEL = "";

const readStructure = (api: ApiClient, archived: boolean) => Promise.all([api.structureUnits(archived), api.structurePeople()]);

function unitMeta(unit: OrgUnit) {
  let meta = counted(unit.primaryCount, "person", "people");
  if (unit.secondaryCount > 0) meta += ` · +${unit.secondaryCount} also here`;
  if (unit.managerName) meta += ` · led by ${unit.managerName}`;
  return meta;
}

/** Saves a unit once its name fits, else shows what is wrong with the name. */
const saveUnit = (api: ApiClient, unit: SaveOrgUnitRequest) => {
  checkFields([["Name", SaveOrgUnitRequest.shape.name, unit.name]]);
  return api.saveOrgUnit(unit);
};

function UnitRow(props: { entry: PlacedUnit; selected: boolean; action: StructureAction; onSelect(): void }) {
  const { unit, depth } = props.entry;
  const { busy, run } = props.action;
  const addInside = () => {
    const kind = CHILD_UNIT_KIND[unit.kind];
    const name = askName(`New ${UNIT_KIND_LABELS[kind].toLowerCase()} inside ${unit.name}`);
    if (name) void run((api) => saveUnit(api, { name, parentId: unit.id, kind }));
  };
  const rename = () => {
    const name = askName("Name", unit.name);
    if (name && name !== unit.name) void run((api) => saveUnit(api, { id: unit.id, name, parentId: unit.parentId, kind: unit.kind }));
  };
  const rowClass = ["org-tree-row", props.selected && "is-active", unit.archived && "is-archived"].filter(Boolean).join(" ");
  const meta = unitMeta(unit);
  return (
    <li className={rowClass} style={{ paddingLeft: 8 + 22 * depth }}>
      <button type="button" className="org-tree-name" onClick={props.onSelect} title={unit.name}>
        <Icon name={KIND_ICONS[unit.kind]} size={14} />
        <span>{unit.name}</span>
        <span className="muted small">{UNIT_KIND_LABELS[unit.kind]}</span>
        {unit.archived && <span className="set-flag tone-warn">archived</span>}
      </button>
      <span className="org-tree-meta muted small" title={meta}>
        {meta}
      </span>
      <span className="org-tree-actions">
        <button type="button" className="link-button small" disabled={busy} onClick={addInside}>
          Add inside
        </button>
        <button type="button" className="link-button small" disabled={busy} onClick={rename}>
          Rename
        </button>
        <button type="button" className="link-button small" disabled={busy} onClick={() => void run((api) => api.archiveOrgUnit(unit.id, !unit.archived))}>
          {unit.archived ? "Restore" : "Archive"}
        </button>
      </span>
    </li>
  );
}

function UnitPanel({ unit, tree, people, action }: { unit: OrgUnit; tree: PlacedUnit[]; people: Employment[]; action: StructureAction }) {
  const { busy, run } = action;
  // The panel opens below the tree, often below the fold: choosing a unit brings it into view.
  const panel = useRef<HTMLDivElement>(null);
  // A block body: the browser's scrollIntoView may answer a promise, which React would take for a clean-up.
  useEffect(() => {
    panel.current?.scrollIntoView({ block: "nearest" });
  }, [unit.id]);
  const setManager = (employmentId: string) => void run((api) => api.setUnitManager(unit.id, employmentId || null));
  const move = (parentId: string) =>
    void run((api) => api.saveOrgUnit({ id: unit.id, name: unit.name, parentId: parentId || null, kind: parentId ? unit.kind : "DEPARTMENT" }));
  return (
    <div ref={panel}>
      <SettingsPanel
        title={unit.name}
        icon="building"
        blurb={`${UNIT_KIND_LABELS[unit.kind]} · ${counted(unit.primaryCount, "person", "people")} based here`}
      >
        <div className="set-field-row">
          <label className="field">
            <span>Manager</span>
            <select value={unit.managerEmploymentId ?? ""} disabled={busy} onChange={(event) => setManager(event.target.value)}>
              <option value="">Nobody</option>
              {people.map((person) => (
                <option key={person.employmentId} value={person.employmentId}>
                  {person.name}
                </option>
              ))}
            </select>
          </label>
          <label className="field">
            <span>Inside</span>
            <select value={unit.parentId ?? TOP_LEVEL} disabled={busy} onChange={(event) => move(event.target.value)}>
              <option value={TOP_LEVEL}>Nothing — it is a top-level department</option>
              {moveTargets(tree, unit.id).map((entry) => (
                <option key={entry.unit.id} value={entry.unit.id}>
                  {indentedName(entry)}
                </option>
              ))}
            </select>
          </label>
        </div>
        <p className="muted small">
          A manager here runs the unit. It is not a permission and it is not the same as being somebody’s line manager, which is on the employee
          record.
        </p>
      </SettingsPanel>
    </div>
  );
}

/** The units where people sit: departments, their subdepartments and the teams inside those. */
export function StructurePage() {
  const [showArchived, setShowArchived] = useState(false);
  const read = useRead((api) => readStructure(api, showArchived), [showArchived]);
  const { reload } = read;
  const action = useStructureAction();
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [units, people] = read.data ?? [[], []];
  const tree = useMemo(() => flattenUnits(units), [units]);

  if (!read.data && !read.failed) return <ViewSkeleton />;
  const selected = tree.find((entry) => entry.unit.id === selectedId)?.unit;
  const addDepartment = () => {
    const name = askName("New department");
    if (name) void action.run((api) => saveUnit(api, { name, parentId: null, kind: "DEPARTMENT" }));
  };
  return (
    <div className="set-page">
      <SettingsPageHead
        icon="grid"
        title="Departments"
        sub="Departments, the subdepartments inside them and the teams inside those."
        actions={
          <>
            <button type="button" className="btn-primary" onClick={addDepartment}>
              <Icon name="plus" size={13} /> New department
            </button>
            <button type="button" className="btn-ghost" onClick={() => setShowArchived(!showArchived)}>
              {showArchived ? "Hide archived" : "Show archived"}
            </button>
          </>
        }
      />
      <FailureLine text={action.error} />
      {read.failed && <LoadFailed error={read.error} what="the departments" onRetry={reload} />}
      {read.data && (
        <SettingsPanel
          title="Structure"
          icon="building"
          blurb="Where somebody sits. It does not decide what they may open — that is Access, and moving a person here changes nothing about it."
        >
          {tree.length === 0 ? (
            <p className="muted small">No departments yet.</p>
          ) : (
            <ul className="org-tree">
              {tree.map((entry) => (
                <UnitRow
                  key={entry.unit.id}
                  entry={entry}
                  selected={entry.unit.id === selectedId}
                  action={action}
                  onSelect={() => setSelectedId(entry.unit.id)}
                />
              ))}
            </ul>
          )}
        </SettingsPanel>
      )}
      {read.data && selected && <UnitPanel unit={selected} tree={tree} people={people} action={action} />}
    </div>
  );
}
