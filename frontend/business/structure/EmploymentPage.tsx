import { useMemo, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Employment, SecondaryUnit } from "../../core/contract/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { useRead } from "../../shell/useRead.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsPageHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { EmploymentRecord } from "./EmploymentRecord.js";
import { isEmployed, shownTitle } from "./reportingChart.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { LoadFailed } from "./StructureNotes.js";
import { flattenUnits } from "./unitTree.js";
import { useStructureAction } from "./useStructureAction.js";

const readEmployment = (api: ApiClient) => Promise.all([api.structurePeople(), api.structureUnits(false), api.structurePositions()]);
const readSecondary = (api: ApiClient, employmentId: string | null): Promise<SecondaryUnit[]> => (employmentId ? api.secondaryUnits(employmentId) : Promise.resolve([]));

function PersonButton({ person, onOpen }: { person: Employment; onOpen(): void }) {
  const title = shownTitle(person);
  const meta = [person.primaryUnitName ?? "No department"];
  if (person.secondaryUnits > 0) meta.push(`also in ${person.secondaryUnits}`);
  if (person.managerName) meta.push(`reports to ${person.managerName}`);
  return (
    <button type="button" className="set-person" onClick={onOpen}>
      <Avatar name={person.name} size={38} />
      <div className="set-person-main">
        <div className="set-person-name">
          <strong>{person.name}</strong>
          {title && <SettingsBadge>{title}</SettingsBadge>}
        </div>
        <div className="set-person-meta muted small">{meta.join(" · ")}</div>
      </div>
      <Icon name="chevronRight" size={15} />
    </button>
  );
}

/** The people employed here, and each one's employment record. */
export function EmploymentPage() {
  const read = useRead(readEmployment, []);
  const [openId, setOpenId] = useState<string | null>(null);
  const secondary = useRead((api) => readSecondary(api, openId), [openId]);
  const { reload } = read;
  const action = useStructureAction();
  const [people, units, positions] = read.data ?? [[], [], []];
  const tree = useMemo(() => flattenUnits(units), [units]);

  if (!read.data && !read.failed) return <ViewSkeleton />;
  const loadFailure = read.failed && <LoadFailed error={read.error} what="the employees" onRetry={reload} />;
  // Looked up among everyone, so a record stays open after its status changes.
  const open = people.find((person) => person.employmentId === openId);
  if (open) {
    const props = { person: open, people, units: tree, positions, secondary, action, loadFailure };
    return <EmploymentRecord {...props} onBack={() => setOpenId(null)} />;
  }
  const active = people.filter(isEmployed);
  return (
    <div className="set-page">
      <SettingsPageHead icon="users" title="People" sub="Everyone employed here, and what the company records about them." />
      <FailureLine text={action.error} />
      {loadFailure}
      {read.data && (
        <SettingsPanel title="Employees" icon="users" blurb="Click anyone to open their record.">
          {active.length === 0 ? (
            <p className="muted small">Nobody is employed here yet.</p>
          ) : (
            <div className="set-people">
              {active.map((person) => (
                <PersonButton key={person.employmentId} person={person} onOpen={() => setOpenId(person.employmentId)} />
              ))}
            </div>
          )}
        </SettingsPanel>
      )}
    </div>
  );
}
