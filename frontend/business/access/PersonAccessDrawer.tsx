import type { BusinessAccess, OverrideEffect, PersonAccess, PersonWorkload } from "../../core/contract/index.js";
import { capitalise } from "../../shell/memberText.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { BusinessDrawer } from "../frame/BusinessDrawer.js";
import { levelLabel } from "./accessModel.js";

/** The exception a press of a chip writes: its own effect, or none when that effect is already on. */
export const overrideFor = (pressed: OverrideEffect, current: OverrideEffect | undefined): OverrideEffect | null =>
  current === pressed ? null : pressed;

const ROLE_NOTES: Partial<Record<PersonWorkload["role"], string>> = { OWNER: "The Owner", ADMIN: "An Admin" };

const CHIPS: Record<OverrideEffect, { label: string; on: string }> = { GRANT: { label: "Grant", on: "chip is-on" }, REVOKE: { label: "Revoke", on: "chip is-off" } };

function ExceptionChip({ effect, current, capability, busy, onChange }: {
  effect: OverrideEffect;
  current: OverrideEffect | undefined;
  capability: string;
  busy: boolean;
  onChange: (capability: string, effect: OverrideEffect | null) => void;
}) {
  const { label, on } = CHIPS[effect];
  return (
    <button
      type="button"
      className={current === effect ? on : "chip"}
      aria-pressed={current === effect}
      aria-label={`${label} ${capability}`}
      disabled={busy}
      onClick={() => onChange(capability, overrideFor(effect, current))}
    >
      {label}
    </button>
  );
}

/** Where a person's access comes from: each department and what it gives of a module, in words. */
function Sources({ sources, modules }: { sources: PersonAccess["fromDepartments"]; modules: BusinessAccess["modules"] }) {
  if (sources.length === 0) return <p className="muted small">None. They are in no department with access.</p>;
  return (
    <ul className="source-list">
      {sources.map((source) => (
        <li key={`${source.departmentId}:${source.moduleKey}`}>
          <strong>{source.department}</strong>
          <span className="muted small">
            {modules.find((module) => module.key === source.moduleKey)?.name ?? source.moduleKey} · {levelLabel(source.level ?? "CUSTOM")}
          </span>
        </li>
      ))}
    </ul>
  );
}

/** One person's business access: where it comes from, and the exceptions written for them. */
export function PersonAccessDrawer({ person, access, personAccess, changing, onChange, onClose }: {
  person: PersonWorkload;
  access: BusinessAccess;
  /** Absent while it loads. */
  personAccess: PersonAccess | null;
  /** The capability whose exception is being written. */
  changing: string | null;
  onChange: (capability: string, effect: OverrideEffect | null) => void;
  onClose: () => void;
}) {
  const note = ROLE_NOTES[person.role];
  return (
    <BusinessDrawer label={`Access for ${person.name}`} title={person.name} sub={capitalise(person.role)} onClose={onClose}>
      {personAccess === null ? (
        <SkeletonList rows={4} />
      ) : (
        <>
          {note && (
            <p className="muted small">
              {note} reaches everything this company has switched on. That is not configurable — a permission system somebody can lock
              themselves out of is a support ticket rather than a feature.
            </p>
          )}
          <h3>From departments</h3>
          <Sources sources={personAccess.fromDepartments} modules={access.modules} />
          <h3>Exceptions</h3>
          <p className="muted small">Written for this person alone. A revoke always wins, so it cannot be undone by adding them to another department.</p>
          {access.modules.map((module) => (
            <details key={module.key} className="capability-group">
              <summary>{module.name}</summary>
              <ul className="capability-list">
                {module.capabilities.map((capability) => {
                  const held = personAccess.capabilities.includes(capability);
                  const effect = personAccess.overrides.find((override) => override.capability === capability)?.effect;
                  const busy = changing === capability;
                  return (
                    <li key={capability} className="capability-row">
                      <code>{capability}</code>
                      <span className={held ? "capability-state is-held" : "capability-state"}>{held ? "Held" : "Not held"}</span>
                      <span className="capability-actions">
                        <ExceptionChip effect="GRANT" current={effect} capability={capability} busy={busy} onChange={onChange} />
                        <ExceptionChip effect="REVOKE" current={effect} capability={capability} busy={busy} onChange={onChange} />
                      </span>
                    </li>
                  );
                })}
              </ul>
            </details>
          ))}
        </>
      )}
    </BusinessDrawer>
  );
}
