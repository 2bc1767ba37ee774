import { useId } from "react";
import type { InputLimits } from "../../core/contract/index.js";
import type { FieldMarks } from "../fieldRefusal.js";
import { Icon } from "../../styles/icons/Icon.js";
import { LengthCounter } from "../LengthCounter.js";

interface Props {
  label: string;
  value: string;
  onChange(value: string): void;
  shown: boolean;
  onToggle(): void;
  autoComplete: "current-password" | "new-password" | "off";
  /** The limits of the field the password is sent in, so that typing stops at its longest. */
  limits: InputLimits;
  autoFocus?: boolean;
  /** How a refusal that names the field marks it. */
  marks?: FieldMarks;
}

/** A masked password input with the button that shows or masks its text. */
export function PasswordField({ label, value, onChange, shown, onToggle, autoComplete, limits, autoFocus, marks }: Props) {
  const labelId = useId();
  return (
    <div className="field">
      <span id={labelId}>{label}</span>
      <span className="field-with-action">
        <input
          {...marks}
          aria-labelledby={labelId}
          type={shown ? "text" : "password"}
          value={value}
          onChange={(event) => onChange(event.target.value)}
          autoComplete={autoComplete}
          minLength={limits.minLength}
          maxLength={limits.maxLength}
          autoFocus={autoFocus}
          required
        />
        <button type="button" className="icon-button" aria-label={shown ? "Hide password" : "Show password"} onClick={onToggle}>
          <Icon name={shown ? "eyeOff" : "eye"} size={15} />
        </button>
      </span>
      <LengthCounter value={value} max={limits.maxLength} />
    </div>
  );
}
