import { useId } from "react";
import { Icon } from "../../styles/icons/Icon.js";

interface Props {
  label: string;
  value: string;
  onChange(value: string): void;
  shown: boolean;
  onToggle(): void;
  autoComplete: "current-password" | "new-password" | "off";
  minLength?: number;
  autoFocus?: boolean;
}

/** A masked password input with the button that shows or masks its text. */
export function PasswordField({ label, value, onChange, shown, onToggle, autoComplete, minLength, autoFocus }: Props) {
  const labelId = useId();
  return (
    <div className="field">
      <span id={labelId}>{label}</span>
      <span className="field-with-action">
        <input
          aria-labelledby={labelId}
          type={shown ? "text" : "password"}
          value={value}
          onChange={(event) => onChange(event.target.value)}
          autoComplete={autoComplete}
          minLength={minLength}
          autoFocus={autoFocus}
          required
        />
        <button type="button" className="icon-button" aria-label={shown ? "Hide password" : "Show password"} onClick={onToggle}>
          <Icon name={shown ? "eyeOff" : "eye"} size={15} />
        </button>
      </span>
    </div>
  );
}
