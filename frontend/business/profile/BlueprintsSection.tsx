import { WriteButton } from "../../shell/WriteButton.js";
import { blueprintNotice } from "./blueprintNotice.js";
import type { ProfileSectionProps } from "./sectionProps.js";
import { useSectionWrite } from "./useSectionWrite.js";

/** Ready-made set-ups for a way of working; applying one only ever adds. */
export function BlueprintsSection({ profile, onNotice }: ProfileSectionProps) {
  const write = useSectionWrite<string>(onNotice);
  const active = profile.profile?.blueprintKey ?? null;
  const apply = async (key: string) => {
    const outcome = await write.run(key, (api) => api.applyBlueprint(key), "Could not apply the blueprint");
    if (outcome.done) onNotice(blueprintNotice(outcome.value));
  };

  return (
    <section className="profile-section">
      <h3>Blueprints</h3>
      <p className="muted">
        A blueprint sets up modules, terminology and suggestions for a way of working. Applying one adds to what you have; it never removes
        anything, and you can combine more than one.
      </p>
      <div className="blueprint-grid">
        {profile.blueprints.map((blueprint) => (
          <article key={blueprint.key} className={blueprint.key === active ? "blueprint-card is-active" : "blueprint-card"}>
            <h4>{blueprint.label}</h4>
            <p className="muted">{blueprint.description}</p>
            <WriteButton
              className="btn btn-secondary"
              busy={write.running === blueprint.key}
              busyLabel="Applying…"
              disabled={write.running !== null}
              onClick={() => void apply(blueprint.key)}
            >
              {blueprint.key === active ? "Re-apply" : "Apply"}
            </WriteButton>
          </article>
        ))}
      </div>
    </section>
  );
}
