import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";
import { blueprintNotice } from "./blueprintNotice.js";
import type { ProfileSectionProps } from "./sectionProps.js";

/** Ready-made set-ups for a way of working; applying one only ever adds. */
export function BlueprintsSection({ profile, onSaved, onNotice }: ProfileSectionProps) {
  const [applying, setApplying] = useState<string | null>(null);
  const active = profile.profile?.blueprintKey ?? null;

  const apply = async (key: string) => {
    setApplying(key);
    onNotice(null);
    try {
      onNotice(blueprintNotice(await apiClient.applyBlueprint(key)));
      onSaved();
    } catch (failure) {
      onNotice(errorText(failure, "Could not apply the blueprint"));
    } finally {
      setApplying(null);
    }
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
            <button type="button" className="btn btn-secondary" disabled={applying !== null} onClick={() => void apply(blueprint.key)}>
              {applying === blueprint.key ? "Applying…" : blueprint.key === active ? "Re-apply" : "Apply"}
            </button>
          </article>
        ))}
      </div>
    </section>
  );
}
