import { useState } from "react";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { AuthCard } from "./AuthCard.js";

/** In place of the boot logo when the first session check failed with a server error. */
export function SessionErrorScreen({ message }: { message: string }) {
  const refresh = useSessionStore((state) => state.refresh);
  // A flag of its own rather than useWrite, which brings the whole API client into the first screen.
  const [busy, setBusy] = useState(false);

  async function retry() {
    setBusy(true);
    try {
      await refresh();
    } finally {
      setBusy(false);
    }
  }

  return (
    <AuthCard>
      <h1>Your workspace did not load</h1>
      <div className="auth-error" role="alert">
        {message}
      </div>
      <button type="button" className="btn-primary" disabled={busy} onClick={() => void retry()}>
        Try again
      </button>
    </AuthCard>
  );
}
