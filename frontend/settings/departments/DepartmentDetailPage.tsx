import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { inputLimits, UpdateDepartmentRequest, type Department, type Member } from "../../core/contract/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { counted } from "../../shell/counted.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { capitalise, memberName } from "../../shell/memberText.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsDetailHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { AccessLine } from "../people/AccessLine.js";
import { ticksChanged, toggledTick } from "./departmentTicks.js";

const nameLimits = inputLimits(UpdateDepartmentRequest.shape.name);
const descriptionLimits = inputLimits(UpdateDepartmentRequest.shape.description);

export interface DepartmentDetailProps {
  department: Department;
  /** Every member of the workspace. */
  members: readonly Member[];
  canManage: boolean;
  onBack: () => void;
}

function headSub(department: Department): string {
  const count = counted(department.memberCount, "person", "people");
  return department.openPayments > 0 ? `${count} · ${department.openPayments} open payments` : count;
}

/**
 * One department: who is in it, what it is called, and archiving it. The ticks and the fields
 * keep what the user entered; a refused write is left to the window's failure notice.
 */
export function DepartmentDetailPage({ department, members, canManage, onBack }: DepartmentDetailProps) {
  const [ticked, setTicked] = useState(() => new Set(department.members.map((member) => member.membershipId)));
  const [name, setName] = useState(department.name);
  const [description, setDescription] = useState(department.description);
  const write = useWrite<"members" | "details" | "archive">();
  const busy = write.running !== null;

  const changed = ticksChanged(ticked, department);
  const detailsSaved = name === department.name && description === department.description;

  // The host's lists read the department again once a change has finished.
  async function change(mark: "members" | "details" | "archive", run: (api: ApiClient) => Promise<unknown>) {
    const outcome = await write.run(mark, run, { notice: true });
    return outcome.done;
  }

  async function archive() {
    if (!window.confirm(`Archive ${department.name}? People stay; the department stops being offered.`)) return;
    if (await change("archive", (api) => api.updateDepartment(department.id, { archived: true }))) onBack();
  }

  return (
    <div className="set-page">
      <SettingsDetailHead onBack={onBack} parent="People & access" title={department.name} sub={headSub(department)} />
      <SettingsPanel title="Who is in it" icon="users" blurb="Tick everyone who belongs to this department.">
        <ul className="set-access-list">
          {members.map((member) => {
            const isIn = ticked.has(member.membershipId);
            return (
              <AccessLine key={member.membershipId} mark={<Avatar name={memberName(member)} size={26} />} name={memberName(member)} detail={capitalise(member.role)}>
                <button
                  type="button"
                  className={isIn ? "set-chip is-active" : "set-chip"}
                  aria-pressed={isIn}
                  aria-label={`${memberName(member)}: ${isIn ? "In this department" : "Add"}`}
                  disabled={!canManage || busy}
                  onClick={() => setTicked(toggledTick(ticked, member.membershipId))}
                >
                  <Icon name={isIn ? "check" : "plus"} size={12} />
                  {isIn ? "In this department" : "Add"}
                </button>
              </AccessLine>
            );
          })}
        </ul>
        {canManage ? (
          <div className="set-field-row">
            <WriteButton
              busy={write.running === "members"}
              className="btn-primary btn-sm"
              disabled={busy || !changed}
              onClick={() => void change("members", (api) => api.setDepartmentMembers(department.id, [...ticked]))}
            >
              Save membership
            </WriteButton>
            {changed && (
              <button type="button" className="link-button" onClick={() => setTicked(new Set(department.members.map((member) => member.membershipId)))}>
                Reset
              </button>
            )}
          </div>
        ) : (
          <p className="muted small">Only the Owner or an Admin changes who is in a department.</p>
        )}
      </SettingsPanel>
      {canManage && (
        <SettingsPanel title="Details" icon="pen" blurb="What this department is called, and what it is for.">
          <div className="set-field-row">
            <label className="field">
              <span>Name</span>
              <input value={name} {...nameLimits} onChange={(event) => setName(event.target.value)} />
            </label>
            <LengthCounter value={name} max={nameLimits.maxLength} />
            <label className="field">
              <span>Description</span>
              <input placeholder="What this department handles" value={description} {...descriptionLimits} onChange={(event) => setDescription(event.target.value)} />
            </label>
            <LengthCounter value={description} max={descriptionLimits.maxLength} />
            <button
              type="button"
              className="btn-primary btn-sm"
              disabled={busy || name.trim() === "" || detailsSaved}
              onClick={() => void change("details", (api) => api.updateDepartment(department.id, { name: name.trim(), description: description.trim() || null }))}
            >
              Save
            </button>
          </div>
          <button type="button" className="link-button danger" disabled={busy} onClick={() => void archive()}>
            Archive department
          </button>
        </SettingsPanel>
      )}
    </div>
  );
}
