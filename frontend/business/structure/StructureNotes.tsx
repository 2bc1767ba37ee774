import { errorText } from "../../core/errorText.js";

/** The failure of the last change, in the page's error box. */
export function ActionError({ error }: { error: string | null }) {
  return error === null ? null : (
    <p className="auth-error" role="alert">
      {error}
    </p>
  );
}

/** A read that failed, said as such with a way to read again, never shown as an empty list. */
export function LoadFailed({ error, what, onRetry }: { error: unknown; what: string; onRetry: () => void }) {
  const said = errorText(error, "no answer came").replace(/\.$/, "");
  return (
    <p className="auth-error" role="alert">
      Could not load {what}: {said}.{" "}
      <button type="button" className="link-button" onClick={onRetry}>
        Try again
      </button>
    </p>
  );
}
