import { useSessionStore } from "../../core/session/sessionStore.js";
import { useWrite } from "../useWrite.js";
import { AuthCard } from "./AuthCard.js";

/** In place of the boot logo when the first session check failed with a server error. */
export function SessionErrorScreen({ message }: { message: string }) {
  const refresh = useSessionStore((state) => state.refresh);
  const write = useWrite();
  const busy = write.running !== null;

  // The store shows how the check went.
  const retry = () => write.run(true, () => refresh());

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
