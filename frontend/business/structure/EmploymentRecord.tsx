import type { ReactNode } from "react";
import { EmploymentStatus, EmploymentType, type Employment, type Position, type SaveEmploymentRequest, type SecondaryUnit } from "../../core/contract/index.js";
import { useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import type { Read } from "../../shell/useRead.js";
import { SettingsDetailHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { shownTitle } from "./reportingChart.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { LoadFailed } from "./StructureNotes.js";
import { indentedName, type PlacedUnit } from "./unitTree.js";
import type { StructureAction } from "./useStructureAction.js";

const STATUS_LABELS: Readonly<Record<EmploymentStatus, string>> = { ACTIVE: "Active", SUSPENDED: "Suspended", ENDED: "Ended" };

/** An employment type as it reads: FIXED_TERM is "fixed term". */
export const employmentTypeLabel = (type: EmploymentType) => type.replaceAll("_", " ").toLowerCase();

export interface EmploymentRecordProps {
  person: Employment;
  people: readonly Employment[];
  units: readonly PlacedUnit[];
  positions: readonly Position[];
  secondary: Read<SecondaryUnit[]>;
  action: StructureAction;
  /** What to say when the last reload failed. */
  loadFailure: ReactNode;
  onBack(): void;
}

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="field">
      <span>{label}</span>
      {children}
    </label>
  );
}

/**
 * A text field that saves when it loses focus, only when its trimmed text differs from what is
 * stored; an empty text is saved as none. It starts again from the stored value after each load.
 */
function SavedText(props: { stored: string | null; placeholder?: string; disabled: boolean; onSave(value: string | null): void }) {
  const save = (text: string) => {
    const trimmed = text.trim();
    if (trimmed !== (props.stored ?? "")) props.onSave(trimmed === "" ? null : trimmed);
  };
  return (
    <input
      key={props.stored ?? ""}
      type="text"
      defaultValue={props.stored ?? ""}
      placeholder={props.placeholder}
      disabled={props.disabled}
      onBlur={(event) => save(event.target.value)}
    />
  );
}

const openAccountSettings = () => {
  useManagementStore.getState().setWorkspace("mail");
  useNavigationStore.getState().openZarimSettings("identity");
};

/** One person's employment record: where they sit, the job, other units, the login and the status. */
export function EmploymentRecord({ person, people, units, positions, secondary, action, loadFailure, onBack }: EmploymentRecordProps) {
  const { busy, run } = action;
  const id = person.employmentId;
  const save = (changes: SaveEmploymentRequest) => void run((api) => api.saveEmployment(id, changes));
  const title = shownTitle(person);
  const offeredPositions = positions.filter((position) => !position.archived || position.id === person.positionId);
  const secondaryUnits = secondary.data ?? [];
  const addable = units.filter(({ unit }) => unit.id !== person.primaryOrgUnitId && !secondaryUnits.some((s) => s.orgUnitId === unit.id));
  return (
    <div className="set-page">
      <SettingsDetailHead onBack={onBack} parent="People" title={person.name} sub={title ?? "No position recorded"} />
      <FailureLine text={action.error} />
      {loadFailure}
      <SettingsPanel title="Organization" icon="building" blurb="Where this person sits.">
        <div className="set-field-row">
          <Field label="Primary department">
            <select value={person.primaryOrgUnitId ?? ""} disabled={busy} onChange={(event) => save({ primaryOrgUnitId: event.target.value || null })}>
              <option value="">Not assigned</option>
              {units.map((entry) => (
                <option key={entry.unit.id} value={entry.unit.id}>
                  {indentedName(entry)}
                </option>
              ))}
            </select>
          </Field>
          <Field label="Line manager">
            <select value={person.managerEmploymentId ?? ""} disabled={busy} onChange={(event) => save({ managerEmploymentId: event.target.value || null })}>
              <option value="">Nobody</option>
              {people
                .filter((other) => other.employmentId !== id)
                .map((other) => (
                  <option key={other.employmentId} value={other.employmentId}>
                    {other.name}
                  </option>
                ))}
            </select>
          </Field>
        </div>
        <p className="muted small">
          There is one primary department. Anywhere else they work is listed below as a secondary membership, and the same unit cannot be both.
        </p>
      </SettingsPanel>
      <SettingsPanel title="Employment" icon="briefcase" blurb="What the company records about the job.">
        <div className="set-field-row">
          <Field label="Position">
            <select value={person.positionId ?? ""} disabled={busy} onChange={(event) => save({ positionId: event.target.value || null })}>
              <option value="">None</option>
              {offeredPositions.map((position) => (
                <option key={position.id} value={position.id}>
                  {position.name}
                </option>
              ))}
            </select>
          </Field>
          <Field label="Title shown">
            <SavedText
              stored={person.displayTitle}
              placeholder={person.positionName ?? "Same as the position"}
              disabled={busy}
              onSave={(displayTitle) => save({ displayTitle })}
            />
          </Field>
        </div>
        <div className="set-field-row">
          <Field label="Employment type">
            <select value={person.employmentType} disabled={busy} onChange={(event) => save({ employmentType: EmploymentType.parse(event.target.value) })}>
              {EmploymentType.options.map((type) => (
                <option key={type} value={type}>
                  {employmentTypeLabel(type)}
                </option>
              ))}
            </select>
          </Field>
          <Field label="Employee number">
            <SavedText stored={person.employeeNumber} disabled={busy} onSave={(employeeNumber) => save({ employeeNumber })} />
          </Field>
        </div>
      </SettingsPanel>
      <SettingsPanel title="Also works in" icon="users" blurb="Secondary departments and teams. The primary is not repeated here.">
        {secondary.failed ? (
          <LoadFailed error={secondary.error} what="the other units" onRetry={secondary.reload} />
        ) : secondaryUnits.length === 0 ? (
          <p className="muted small">Only their primary department.</p>
        ) : (
          <div className="set-rows">
            {secondaryUnits.map((unit) => (
              <div key={unit.orgUnitId} className="set-row-line">
                <strong>{unit.name}</strong>
                <button
                  type="button"
                  className="link-button small"
                  disabled={busy}
                  onClick={() => void run((api) => api.removeSecondaryUnit(id, unit.orgUnitId))}
                >
                  Remove
                </button>
              </div>
            ))}
          </div>
        )}
        <Field label="Add a department or team">
          <select value="" disabled={busy} onChange={(event) => void run((api) => api.addSecondaryUnit(id, event.target.value))}>
            <option value="">Choose one</option>
            {addable.map((entry) => (
              <option key={entry.unit.id} value={entry.unit.id}>
                {indentedName(entry)}
              </option>
            ))}
          </select>
        </Field>
      </SettingsPanel>
      <SettingsPanel title="Account" icon="userCheck" blurb="The login, which is a separate thing.">
        <div className="set-row-line">
          <div className="set-row-text">
            <strong>{person.username || "No username"}</strong>
            <span className="muted small">
              {[person.role, `membership ${person.membershipStatus.toLowerCase()}`].filter(Boolean).join(" · ")}
            </span>
          </div>
          <button type="button" className="link-button small" onClick={openAccountSettings}>
            Manage the account
          </button>
        </div>
        <p className="muted small">
          Passwords, roles and access are administered in Zarim Settings → Identity. Ending somebody’s employment here does not close their account, and
          closing their account does not end their employment.
        </p>
      </SettingsPanel>
      <SettingsPanel title="Employment status" icon="clock" blurb="Whether this person still works here.">
        <Field label="Status">
          <select value={person.status ?? "ACTIVE"} disabled={busy} onChange={(event) => save({ status: EmploymentStatus.parse(event.target.value) })}>
            {Object.entries(STATUS_LABELS).map(([status, label]) => (
              <option key={status} value={status}>
                {label}
              </option>
            ))}
          </select>
        </Field>
      </SettingsPanel>
    </div>
  );
}
