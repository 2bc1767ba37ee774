import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { TerminologyKey } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import type { ProfileSectionProps } from "./sectionProps.js";
import { terminologyDiff, type TypedNames } from "./terminologyDiff.js";

const concepts = TerminologyKey.options;
const conceptName = (key: string) => key.charAt(0).toUpperCase() + key.slice(1);

/** The organisation's own names for the kinds of thing the service knows. */
export function TerminologySection({ profile, onSaved, onNotice }: ProfileSectionProps) {
  const [edited, setEdited] = useState<ReadonlyMap<TerminologyKey, TypedNames>>(new Map());
  const [saving, setSaving] = useState(false);

  const namesOf = (key: TerminologyKey): TypedNames => {
    const typed = edited.get(key);
    if (typed) return typed;
    const entry = profile.terminology.find((candidate) => candidate.entityKey === key);
    return { singular: entry?.singular ?? "", plural: entry?.plural ?? "" };
  };
  const type = (key: TerminologyKey, change: Partial<TypedNames>) => setEdited(new Map(edited).set(key, { ...namesOf(key), ...change }));

  const save = async () => {
    const change = terminologyDiff(edited, profile.terminology);
    if (!change) return;
    setSaving(true);
    onNotice(null);
    try {
      await apiClient.saveTerminology({ ...change, force: true });
      onNotice("Terminology saved. New names appear as screens reload.");
      setEdited(new Map());
      onSaved();
    } catch (failure) {
      onNotice(errorText(failure, "Could not save terminology"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <section className="profile-section">
      <h3>What things are called here</h3>
      <p className="muted">
        A Reference can display as Group, Case or Project — whatever your team says. Leave a row empty to use the standard name. Internal
        behaviour never changes, only the words.
      </p>
      <table className="data-table term-table">
        <thead>
          <tr>
            <th>Concept</th>
            <th>You call one</th>
            <th>You call several</th>
          </tr>
        </thead>
        <tbody>
          {concepts.map((key) => {
            const names = namesOf(key);
            return (
              <tr key={key}>
                <td>{conceptName(key)}</td>
                <td>
                  <input
                    aria-label={`${conceptName(key)}, one`}
                    placeholder="standard"
                    value={names.singular}
                    onChange={(event) => type(key, { singular: event.target.value })}
                  />
                </td>
                <td>
                  <input
                    aria-label={`${conceptName(key)}, several`}
                    placeholder="standard"
                    value={names.plural}
                    onChange={(event) => type(key, { plural: event.target.value })}
                  />
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <div className="inline-form-actions">
        <button type="button" className="btn btn-primary" disabled={saving || edited.size === 0} onClick={() => void save()}>
          Save terminology
        </button>
      </div>
    </section>
  );
}
