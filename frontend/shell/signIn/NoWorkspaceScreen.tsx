import { useSessionStore } from "../../core/session/sessionStore.js";
import { AuthCard } from "./AuthCard.js";

export function NoWorkspaceScreen() {
  const username = useSessionStore((state) => state.bootstrap?.user.username ?? "");
  const refresh = useSessionStore((state) => state.refresh);
  const signOut = useSessionStore((state) => state.signOut);
  return (
    <AuthCard>
      <h1>No workspace yet</h1>
      <p className="auth-sub">
        You are signed in as <strong>{username}</strong>, but this account does not belong to a Zarim workspace.
      </p>
      <p className="auth-sub">
        Zarim has no public sign-up. Your company’s workspace owner creates the account and adds it to the workspace — ask
        them to add this username, then check again.
      </p>
      <button type="button" className="btn-primary btn-block" onClick={() => void refresh()}>
        Check again
      </button>
      <button type="button" className="link-button" onClick={() => void signOut()}>
        Sign out
      </button>
    </AuthCard>
  );
}
