import { useId } from "react";
import type { Reference } from "../core/contract/index.js";
import { liveTermLabel } from "../core/terminology/index.js";

export interface ReferenceChoiceProps {
  label: string;
  references: readonly Pick<Reference, "id" | "title">[];
  value: string;
  onChange(referenceId: string): void;
  autoFocus?: boolean;
}

/** A labelled select of references by title, its empty first choice in the workspace's own word. */
export function ReferenceChoice({ label, references, value, onChange, autoFocus }: ReferenceChoiceProps) {
  const selectId = useId();
  const term = liveTermLabel("reference").toLowerCase();
  return (
    <div className="field">
      <label htmlFor={selectId}>{label}</label>
      <select id={selectId} autoFocus={autoFocus} value={value} onChange={(event) => onChange(event.target.value)}>
        <option value="">{`Choose a ${term}…`}</option>
        {references.map((reference) => (
          <option key={reference.id} value={reference.id}>
            {reference.title}
          </option>
        ))}
      </select>
    </div>
  );
}
