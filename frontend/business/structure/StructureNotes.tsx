import { errorText } from "../../core/errorText.js";
import { FailureLine } from "../../shell/FailureLine.js";

/** A read that failed, said as such with a way to read again, never shown as an empty list. */
export function LoadFailed({ error, what, onRetry }: { error: unknown; what: string; onRetry: () => void }) {
  const said = errorText(error, "no answer came").replace(/\.$/, "");
  return <FailureLine text={`Could not load ${what}: ${said}.`} onRetry={onRetry} />;
}
