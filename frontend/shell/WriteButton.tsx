import type { ButtonHTMLAttributes, ReactNode } from "react";

interface Props extends ButtonHTMLAttributes<HTMLButtonElement> {
  /** Whether the write this button starts is running. */
  busy: boolean;
  /** What the button says while it runs. */
  busyLabel?: string;
  children: ReactNode;
}

/**
 * A button that starts a write. While the write runs it is disabled and says so, and keeps the
 * one size whether it runs or not, so nothing around it moves under a second click.
 */
export function WriteButton({ busy, busyLabel = "Saving…", children, className, disabled, type = "button", ...rest }: Props) {
  return (
    <button {...rest} type={type} className={["write-button", className].filter(Boolean).join(" ")} disabled={disabled || busy} aria-busy={busy || undefined}>
      <span className={busy ? "write-button-text is-hidden" : "write-button-text"} aria-hidden={busy || undefined}>
        {children}
      </span>
      <span className={busy ? "write-button-text" : "write-button-text is-hidden"} aria-hidden={!busy || undefined}>
        {busyLabel}
      </span>
    </button>
  );
}
