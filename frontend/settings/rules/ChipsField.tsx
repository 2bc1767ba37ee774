import { addedChip } from "./ruleForm.js";

/**
 * Texts as chips (a click removes one) and a box whose Enter adds the trimmed text; an empty or
 * repeated text is not added and stays in the box. The box's text is the caller's, so that what is
 * typed and not yet added still counts.
 */
export function ChipsField(props: {
  label: string;
  placeholder: string;
  chips: readonly string[];
  typed: string;
  onChange: (chips: string[], typed: string) => void;
}) {
  const { chips, typed, onChange } = props;
  return (
    <div className="field">
      <span>{props.label}</span>
      <div className="set-filter-row">
        {chips.map((chip) => (
          <button key={chip} type="button" className="set-chip is-active" aria-label={`Remove ${chip}`} onClick={() => onChange(chips.filter((c) => c !== chip), typed)}>
            {chip} ×
          </button>
        ))}
      </div>
      <input
        aria-label={props.label}
        placeholder={props.placeholder}
        value={typed}
        onChange={(event) => onChange([...chips], event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Enter") return;
          event.preventDefault();
          const next = addedChip(chips, typed);
          if (next) onChange(next, "");
        }}
      />
    </div>
  );
}
