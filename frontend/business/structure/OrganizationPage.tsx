import type { StructureOrganization } from "../../core/contract/index.js";
import { useRead } from "../../shell/useRead.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsPageHead, SettingsPanel, SettingsTile, SettingsTiles } from "../../styles/settings/SettingsKit.js";
import { askName } from "./askName.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { LoadFailed } from "./StructureNotes.js";
import { useStructureAction, type StructureAction } from "./useStructureAction.js";

type LegalEntity = StructureOrganization["legalEntities"][number];

/** The company a single-entity workspace trades as: the default one still in use, else the first in use. */
export function tradingEntity(entities: readonly LegalEntity[]): LegalEntity | undefined {
  const live = entities.filter((entity) => !entity.archived);
  return live.find((entity) => entity.isDefault) ?? live[0];
}

/** An entity's country, tax number and currency, those that are set. */
export const registrationDetails = (entity: LegalEntity) => [entity.country, entity.taxId, entity.currency].filter(Boolean).join(" · ");

function SingleEntity({ entity, action }: { entity: LegalEntity; action: StructureAction }) {
  const editNumber = () => {
    const answer = window.prompt("Tax or registration number", entity.taxId ?? "");
    if (answer === null) return;
    void action.run((api) => api.saveLegalEntity({ id: entity.id, name: entity.name, taxId: answer.trim() || null }));
  };
  return (
    <div className="set-rows">
      <div className="set-row-line">
        <div className="set-row-text">
          <strong>{entity.name}</strong>
          <span className="muted small">{registrationDetails(entity) || "No registration details recorded"}</span>
        </div>
        <button type="button" className="link-button small" disabled={action.busy} onClick={editNumber}>
          Edit
        </button>
      </div>
    </div>
  );
}

function EntityList({ entities, action }: { entities: readonly LegalEntity[]; action: StructureAction }) {
  return (
    <div className="set-rows">
      {entities.map((entity) => (
        <div key={entity.id} className="set-row-line">
          <div className="set-row-text">
            <strong>{entity.name}</strong>
            <span className="muted small">{registrationDetails(entity) || "No registration details"}</span>
          </div>
          {entity.isDefault && <SettingsBadge tone="accent">Default</SettingsBadge>}
          {entity.archived && <span className="set-flag tone-warn">archived</span>}
          {!entity.isDefault && !entity.archived && (
            <button
              type="button"
              className="link-button small"
              disabled={action.busy}
              onClick={() => void action.run((api) => api.saveLegalEntity({ id: entity.id, name: entity.name, isDefault: true }))}
            >
              Make default
            </button>
          )}
        </div>
      ))}
    </div>
  );
}

/** What the company is: the figures of its structure and the legal entities that trade under it. */
export function OrganizationPage() {
  const read = useRead((api) => api.structureOrganization(), []);
  const action = useStructureAction();
  const organization = read.data;

  if (!organization && !read.failed) return <ViewSkeleton />;
  const single = organization?.singleEntity ? tradingEntity(organization.legalEntities) : undefined;
  const addEntity = () => {
    const name = askName("Name of the legal entity");
    if (name) void action.run((api) => api.saveLegalEntity({ name }));
  };
  return (
    <div className="set-page">
      <SettingsPageHead icon="building" title="Organization" sub="What this company is, and the shape of it." />
      {read.failed && <LoadFailed error={read.error} what="the organization" onRetry={read.reload} />}
      {organization && (
        <SettingsTiles>
          <SettingsTile value={organization.counts.units} label="Departments" hint="including teams" icon="grid" />
          <SettingsTile value={organization.counts.employments} label="People employed" hint="employment records" icon="users" />
          <SettingsTile
            value={organization.counts.positions}
            label="Positions"
            hint={organization.counts.positions === 0 ? "none defined yet" : "jobs defined"}
            icon="hash"
          />
        </SettingsTiles>
      )}
      <FailureLine text={action.error} />
      {organization && (
        <SettingsPanel
          title="Legal entity"
          icon="landmark"
          blurb={organization.singleEntity ? "The company that trades. One is the ordinary case, and this is it." : "The companies that trade under this workspace."}
          action={
            <button type="button" className="btn-ghost" disabled={action.busy} onClick={addEntity}>
              <Icon name="plus" size={13} /> Add another
            </button>
          }
        >
          {single ? <SingleEntity entity={single} action={action} /> : <EntityList entities={organization.legalEntities} action={action} />}
        </SettingsPanel>
      )}
      <SettingsPanel
        title="Registers"
        icon="archive"
        blurb="Locations, cost centres and the other lists Finance needs. Edited under Organization → Registers."
      >
        <p className="muted small">
          These stayed where they were. Folding them into this screen is the next step for the organization editor, and moving them twice would be worse
          than moving them once.
        </p>
      </SettingsPanel>
    </div>
  );
}
