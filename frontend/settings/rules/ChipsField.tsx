import { useState } from "react";
import { addedChip } from "./ruleForm.js";

/**
 * Texts as chips (a click removes one) and a box whose Enter adds the trimmed text; an empty or
 * repeated text is not added and stays in the box.
 */
export function ChipsField(props: { label: string; placeholder: string; chips: readonly string[]; onChange: (chips: string[]) => void }) {
  const [typed, setTyped] = useState("");
  return (
    <div className="field">
      <span>{props.label}</span>
      <div className="set-filter-row">
        {props.chips.map((chip) => (
          <button key={chip} type="button" className="set-chip is-active" aria-label={`Remove ${chip}`} onClick={() => props.onChange(props.chips.filter((c) => c !== chip))}>
            {chip} ×
          </button>
        ))}
      </div>
      <input
        aria-label={props.label}
        placeholder={props.placeholder}
        value={typed}
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Enter") return;
          event.preventDefault();
          const next = addedChip(props.chips, typed);
          if (!next) return;
          props.onChange(next);
          setTyped("");
        }}
      />
    </div>
  );
}
