import { useMemo } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Position } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { useRead } from "../../shell/useRead.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsPageHead, SettingsPanel, SettingsTile, SettingsTiles } from "../../styles/settings/SettingsKit.js";
import { isEmployed, reportingChart, shownTitle, type ChartPlace } from "./reportingChart.js";
import { askName } from "./askName.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { LoadFailed } from "./StructureNotes.js";
import { useStructureAction, type StructureAction } from "./useStructureAction.js";

const readPositions = (api: ApiClient) => Promise.all([api.structurePositions(), api.structurePeople()]);

function PositionLine({ position, action }: { position: Position; action: StructureAction }) {
  return (
    <div className="set-row-line">
      <div className="set-row-text">
        <strong>{position.name}</strong>
        {position.description && <span className="muted small">{position.description}</span>}
      </div>
      <SettingsBadge tone={position.heldBy > 0 ? "accent" : "neutral"}>{counted(position.heldBy, "person", "people")}</SettingsBadge>
      {position.archived && <span className="set-flag tone-warn">archived</span>}
      <button
        type="button"
        className="link-button small"
        disabled={action.busy}
        onClick={() => void action.run((api) => api.archivePosition(position.id, !position.archived))}
      >
        {position.archived ? "Restore" : "Archive"}
      </button>
    </div>
  );
}

function ChartRow({ place }: { place: ChartPlace }) {
  const { person, depth } = place;
  let where = person.primaryUnitName ?? "No department";
  if (person.secondaryUnits > 0) where += ` · also in ${person.secondaryUnits}`;
  return (
    <li className="org-tree-row" style={{ paddingLeft: 8 + 22 * depth }}>
      <span className="org-tree-name" title={person.name}>
        <Icon name="userCheck" size={14} />
        <span>{person.name}</span>
        <span className="muted small">{shownTitle(person) ?? "No position"}</span>
      </span>
      <span className="org-tree-meta muted small" title={where}>
        {where}
      </span>
    </li>
  );
}

/** The jobs the company defines and the chart of who reports to whom, as a page of its own. */
export function PositionsPage() {
  return (
    <section className="pane business-pane" aria-label="Teams & structure">
      <PositionsContent />
    </section>
  );
}

function PositionsContent() {
  const read = useRead(readPositions, []);
  const action = useStructureAction();
  const [positions, people] = read.data ?? [[], []];
  const chart = useMemo(() => reportingChart(people), [people]);

  if (!read.data && !read.failed) return <ViewSkeleton />;
  const atTop = chart.filter((place) => place.depth === 0).length;
  const addPosition = () => {
    const name = askName("New position");
    if (name) void action.run((api) => api.savePosition({ name }));
  };
  return (
    <div className="set-page">
      <SettingsPageHead
        icon="hash"
        title="Teams & structure"
        sub="The jobs this company defines, and who reports to whom."
        actions={
          <button type="button" className="btn-primary" onClick={addPosition}>
            <Icon name="plus" size={13} /> New position
          </button>
        }
      />
      {read.failed && <LoadFailed error={read.error} what="the positions" onRetry={read.reload} />}
      {read.data && (
        <SettingsTiles>
          <SettingsTile value={positions.filter((position) => !position.archived).length} label="Positions" hint="jobs defined" icon="hash" />
          <SettingsTile value={people.filter(isEmployed).length} label="People employed" hint="active employments" icon="users" />
          <SettingsTile value={atTop} label="No line manager" hint={atTop > 0 ? "top of the chart" : "everyone reports to somebody"} icon="userCheck" />
        </SettingsTiles>
      )}
      <FailureLine text={action.error} />
      {read.data && (
        <>
          <SettingsPanel
            title="Positions"
            icon="hash"
            blurb="A position is a job the company defines, so it can be renamed once and counted. It grants nothing."
          >
            {positions.length === 0 ? (
              <p className="muted small">No positions yet. Until there are, everybody’s job is whatever was typed on their record.</p>
            ) : (
              <div className="set-rows">
                {positions.map((position) => (
                  <PositionLine key={position.id} position={position} action={action} />
                ))}
              </div>
            )}
          </SettingsPanel>
          <SettingsPanel
            title="Who reports to whom"
            icon="users"
            blurb="The line manager, from each employee record. It is not the unit manager and it grants no permission."
          >
            {chart.length === 0 ? (
              <p className="muted small">Nobody is employed here yet.</p>
            ) : (
              <ul className="org-tree">
                {chart.map((place) => (
                  <ChartRow key={place.person.employmentId} place={place} />
                ))}
              </ul>
            )}
          </SettingsPanel>
        </>
      )}
    </div>
  );
}
