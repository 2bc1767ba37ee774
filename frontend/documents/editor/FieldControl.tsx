import type { CSSProperties } from "react";
import type { EditorField } from "./editorFields.js";

export interface FieldControlProps {
  field: EditorField;
  onChange: (field: EditorField) => void;
  /** Where the control sits: over the page, or in the side list. */
  place: "page" | "list";
  style?: CSSProperties;
  onFocus?: () => void;
}

/** The control that fills one form field: a tick box, a choice, or a text input. */
export function FieldControl({ field, onChange, place, style, onFocus }: FieldControlProps) {
  const label = field.label;
  if (field.kind === "check")
    return <input type="checkbox" aria-label={label} checked={field.checked} onChange={(event) => onChange({ ...field, checked: event.target.checked })} />;
  if (field.kind === "choice")
    return (
      <select aria-label={label} value={field.value} style={style} onChange={(event) => onChange({ ...field, value: event.target.value })}>
        <option value="">{place === "page" ? "—" : "Not chosen"}</option>
        {field.options.map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    );
  const change = (value: string) => onChange({ ...field, value });
  if (place === "page" && field.multiline)
    return <textarea aria-label={label} value={field.value} style={style} onChange={(event) => change(event.target.value)} />;
  return (
    <input
      type="text"
      aria-label={label}
      placeholder={place === "list" ? "Leave blank to skip" : undefined}
      value={field.value}
      style={style}
      onFocus={onFocus}
      onChange={(event) => change(event.target.value)}
    />
  );
}
