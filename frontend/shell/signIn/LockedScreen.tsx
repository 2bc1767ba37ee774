import type { LockReason } from "../../core/session/offlineLock.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { AuthCard } from "./AuthCard.js";

const lockTexts: Record<LockReason, string> = {
  stale:
    "Zarim has not been able to verify your account for 24 hours. Connect to the internet to carry on. Nothing you did offline has been lost.",
  never:
    "Zarim signed you in but could not reach its server afterwards. Check your connection and try again. Nothing you did offline has been lost.",
  no_copy:
    "Zarim cannot reach its server and has no offline copy of this workspace to go on from. Connect to the internet to carry on.",
};

export function LockedScreen() {
  const lockReason = useSessionStore((state) => state.lockReason);
  const error = useSessionStore((state) => state.error);
  const refresh = useSessionStore((state) => state.refresh);
  return (
    <AuthCard brandSize={28}>
      <h1>Connection required</h1>
      <p className="auth-sub">{lockTexts[lockReason]}</p>
      {error && <p className="auth-foot">{error}</p>}
      <button type="button" className="btn-primary" onClick={() => void refresh()}>
        Try again
      </button>
    </AuthCard>
  );
}
