import { useState } from "react";
import { inputLimits, SaveTerminologyEntry, TerminologyKey } from "../../core/contract/index.js";
import { WriteButton } from "../../shell/WriteButton.js";
import type { ProfileSectionProps } from "./sectionProps.js";
import { useSectionWrite } from "./useSectionWrite.js";
import { terminologyDiff, type TypedNames } from "./terminologyDiff.js";

const concepts = TerminologyKey.options;
const conceptName = (key: string) => key.charAt(0).toUpperCase() + key.slice(1);

/** The organisation's own names for the kinds of thing the service knows. */
export function TerminologySection({ profile, onNotice }: ProfileSectionProps) {
  const [edited, setEdited] = useState<ReadonlyMap<TerminologyKey, TypedNames>>(new Map());
  const saving = useSectionWrite(onNotice);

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
    const outcome = await saving.run(true, (api) => api.saveTerminology({ ...change, force: true }), "Could not save terminology");
    if (!outcome.done) return;
    onNotice("Terminology saved. New names appear as screens reload.");
    setEdited(new Map());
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
                    {...inputLimits(SaveTerminologyEntry.shape.singular)}
                    onChange={(event) => type(key, { singular: event.target.value })}
                  />
                </td>
                <td>
                  <input
                    aria-label={`${conceptName(key)}, several`}
                    placeholder="standard"
                    value={names.plural}
                    {...inputLimits(SaveTerminologyEntry.shape.plural)}
                    onChange={(event) => type(key, { plural: event.target.value })}
                  />
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <div className="inline-form-actions">
        <WriteButton className="btn btn-primary" busy={saving.running !== null} disabled={edited.size === 0} onClick={() => void save()}>
          Save terminology
        </WriteButton>
      </div>
    </section>
  );
}
