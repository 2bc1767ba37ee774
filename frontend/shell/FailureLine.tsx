/**
 * What failed, said where it happened and announced at once; `id` lets the input it concerns name
 * it. A read that failed offers to read again (`onRetry`), under its own label where the screen
 * has one.
 */
export function FailureLine({ text, id, onRetry, retryLabel = "Try again" }: { text: string | null; id?: string; onRetry?: () => void; retryLabel?: string }) {
  if (!text) return null;
  return (
    <p className="auth-error" role="alert" id={id}>
      {text}
      {onRetry && " "}
      {onRetry && (
        <button type="button" className="link-button" onClick={onRetry}>
          {retryLabel}
        </button>
      )}
    </p>
  );
}
