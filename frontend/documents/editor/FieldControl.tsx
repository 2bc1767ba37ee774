import type { CSSProperties } from "react";
import type { EditorField } from "./editorFields.js";

export interface FieldControlProps {
  field: EditorField;
  onChange: (field: EditorField) => void;
  /** Where the control sits: over the page, or in the side list. */
  place: "page" | "list";
  style?: CSSProperties;
  onFocus?: () => void;
  disabled?: boolean;
}

/** What a field with a length limit says about it. */
export const limitNote = (maxLength: number) => `Up to ${maxLength} characters`;

/** The control that fills one form field: a tick box, a choice, or a text input. */
export function FieldControl({ field, onChange, place, style, onFocus, disabled }: FieldControlProps) {
  const label = field.label;
  if (field.kind === "check")
    return <input type="checkbox" aria-label={label} checked={field.checked} disabled={disabled} onChange={(event) => onChange({ ...field, checked: event.target.checked })} />;
  if (field.kind === "choice")
    return (
      <select aria-label={label} value={field.value} style={style} disabled={disabled} onChange={(event) => onChange({ ...field, value: event.target.value })}>
        <option value="">{place === "page" ? "—" : "Not chosen"}</option>
        {field.options.map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    );
  const change = (value: string) => onChange({ ...field, value });
  const limit = field.maxLength ?? undefined;
  const note = limit === undefined ? undefined : limitNote(limit);
  if (place === "page" && field.multiline)
    return (
      <textarea aria-label={label} title={note} maxLength={limit} value={field.value} style={style} disabled={disabled} onChange={(event) => change(event.target.value)} />
    );
  return (
    <input
      type="text"
      aria-label={label}
      title={note}
      maxLength={limit}
      placeholder={place === "list" ? (note ? `${note}; leave blank to skip` : "Leave blank to skip") : undefined}
      value={field.value}
      disabled={disabled}
      style={style}
      onFocus={onFocus}
      onChange={(event) => change(event.target.value)}
    />
  );
}
