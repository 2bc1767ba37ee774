import { useState, type CSSProperties } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Area } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatWholeMoney } from "../../core/money/index.js";
import { useManagementOverview } from "../records/recordReads.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { useRead } from "../../shell/useRead.js";
import { refusalOf, type Refusal } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { AreaEditor, type AreaFields, type AreaMember } from "./AreaEditor.js";
import { swatchOf } from "./areaColours.js";

const NEW_AREA = "new area";
const SAVE_FAILED = "That could not be saved";

// The areas failing to load is said; the people failing only leaves none to choose in the editor.
const readAreas = (api: ApiClient) => api.areas(true);
const readMembers = (api: ApiClient) =>
  api
    .members()
    .then((members) =>
      members.filter((member) => member.status === "ACTIVE").map((member): AreaMember => ({ membershipId: member.membershipId, name: member.displayName || member.username })),
    )
    .catch((): AreaMember[] => []);

const countFormat = new Intl.NumberFormat();
const count = (value: number) => countFormat.format(value);

/** The figures above 0 of an area's load, each as a term and its value. */
export function areaLoadRows(load: Area["load"], currency: string): [string, string][] {
  if (!load) return [];
  const rows: [string, string, boolean][] = [
    ["Jobs", count(load.jobs), load.jobs > 0],
    ["Records", count(load.records), load.records > 0],
    ["Open money", formatWholeMoney(load.openMinor, currency), load.openPayments > 0],
    ["Documents", count(load.documents), load.documents > 0],
  ];
  return rows.filter(([, , shown]) => shown).map(([term, value]) => [term, value]);
}

function AreaCard({ area, manage, currency, onEdit, onArchive }: { area: Area; manage: boolean; currency: string; onEdit(): void; onArchive(): void }) {
  const swatch = swatchOf(area.colour);
  return (
    <article className={`area-card tone-${swatch.name}`} style={{ "--area-colour": swatch.hex } as CSSProperties}>
      <header>
        <strong>{area.name}</strong>
        {area.code && <span className="chip is-literal">{area.code}</span>}
      </header>
      {area.description && <p className="muted small">{area.description}</p>}
      <dl className="area-load">
        {areaLoadRows(area.load, currency).map(([term, value]) => (
          <div key={term}>
            <dt>{term}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <div className="area-people">
        {area.people.length === 0 ? (
          <span className="muted small">Nobody in it yet</span>
        ) : (
          area.people.map((person) => (
            <span key={person.membershipId} className="chip is-literal">
              {person.name}
              {person.membershipId === area.leadMembershipId && " · lead"}
            </span>
          ))
        )}
      </div>
      {manage && (
        <div className="area-actions">
          <button type="button" className="link-button small" onClick={onEdit}>
            Edit
          </button>
          <button type="button" className="link-button small" onClick={onArchive}>
            Archive
          </button>
        </div>
      )}
    </article>
  );
}

/** The parts of the company that people belong to and that work can carry. */
export function AreasPage() {
  const areas = useRead(readAreas, []);
  const members = useRead(readMembers, []);
  const manage = useIsOwnerOrAdmin();
  const currency = useManagementOverview().data?.defaultCurrency ?? "EUR";
  const [editing, setEditing] = useState<string | null>(null);
  const [creating, setCreating] = useState(false);
  // One change at a time, marked by the area it changes (NEW_AREA for a new one).
  const write = useWrite<string>();
  // Why the last change did not land, by the area it was for: said in that area's editor while it
  // is open, on the page otherwise.
  const [refused, setRefused] = useState<{ mark: string; refusal: Refusal } | null>(null);
  const editorOpen = (mark: string) => (mark === NEW_AREA ? creating : editing === mark);
  const refusalFor = (mark: string) => (refused?.mark === mark ? refused.refusal : null);
  const banner = refused && !editorOpen(refused.mark) ? refused.refusal.text : null;
  const choices = members.data ?? [];

  const change = async (mark: string, work: (api: ApiClient) => Promise<unknown>, fallback: string) => {
    setRefused(null);
    const outcome = await write.run(mark, work, { fallback });
    const refusal = refusalOf(outcome);
    if (refusal) setRefused({ mark, refusal });
    return outcome.done;
  };
  const refuse = (mark: string) => (refusal: Refusal) => setRefused({ mark, refusal });
  const saveNew = async (fields: AreaFields) => {
    if (await change(NEW_AREA, (api) => api.saveArea(undefined, fields), SAVE_FAILED)) setCreating(false);
  };
  // The editor closes once the fields are written, before the people are.
  const saveExisting = (area: Area) => (fields: AreaFields, people: string[]) =>
    void change(
      area.id,
      async (api) => {
        await api.saveArea(area.id, fields);
        setEditing(null);
        await api.setAreaPeople(area.id, people);
      },
      SAVE_FAILED,
    );
  const archive = (area: Area) => void change(area.id, (api) => api.archiveArea(area.id), "That could not be archived");

  const loadFailure = areas.failed && <FailureLine text={errorText(areas.error, "The areas could not be loaded")} onRetry={areas.reload} />;
  if (!areas.data) return loadFailure || <ViewSkeleton />;
  return (
    <div className="view-pane">
      <header className="view-head">
        <div>
          <h1>Areas</h1>
          <p className="muted">
            The parts of the company. Put people in them, and jobs, records, payments and documents can carry one — which is what makes
            “what is Purchasing carrying this week” a question with an answer.
          </p>
        </div>
        {manage && (
          <button type="button" className="btn-primary" onClick={() => setCreating(true)}>
            <Icon name="plus" size={13} />
            New area
          </button>
        )}
      </header>
      {loadFailure}
      <FailureLine text={banner} />
      {creating && (
        <AreaEditor
          members={choices}
          saving={write.running === NEW_AREA}
          refusal={refusalFor(NEW_AREA)}
          onCancel={() => setCreating(false)}
          onSave={(fields) => void saveNew(fields)}
          onFail={refuse(NEW_AREA)}
        />
      )}
      <div className="setup-grid">
        {areas.data.map((area) =>
          editing === area.id ? (
            <AreaEditor
              key={area.id}
              area={area}
              members={choices}
              saving={write.running === area.id}
              refusal={refusalFor(area.id)}
              onCancel={() => setEditing(null)}
              onSave={saveExisting(area)}
              onFail={refuse(area.id)}
            />
          ) : (
            <AreaCard
              key={area.id}
              area={area}
              manage={manage}
              currency={currency}
              onEdit={() => setEditing(area.id)}
              onArchive={() => archive(area)}
            />
          ),
        )}
      </div>
    </div>
  );
}
