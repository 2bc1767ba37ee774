import { useCallback, useEffect, useLayoutEffect, useRef, useState, type FormEvent } from "react";
import { runSelfCheck, type SelfCheckResult } from "../../core/session/selfCheck.js";
import { passwordLimits } from "../../core/identity/identityRules.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { afterPaint, markPainted, SIGN_IN_PAINTED } from "../../core/startupMark.js";
import { AuthCard } from "./AuthCard.js";
import { PasswordField } from "./PasswordField.js";
import { FailureLine } from "../FailureLine.js";

// Every password the workspace sets (a new one, a temporary one) is held to this length.
const limits = passwordLimits.currentPassword;

/** Runs the backend self-check when shown and on "Check again"; a later run's result replaces an earlier one's. */
function useSelfCheck(): [SelfCheckResult | null, () => void] {
  const [result, setResult] = useState<SelfCheckResult | null>(null);
  const run = useRef(0);
  const start = useCallback(() => {
    const mine = ++run.current;
    void runSelfCheck().then((next) => {
      if (mine === run.current) setResult(next);
    });
  }, []);
  // The check's schema and its fetches wait until the form is on screen.
  useEffect(() => {
    let shown = true;
    afterPaint(() => {
      if (shown) start();
    });
    return () => {
      shown = false;
      run.current += 1;
    };
  }, [start]);
  const again = () => {
    setResult(null);
    start();
  };
  return [result, again];
}

export function SignInScreen() {
  const error = useSessionStore((state) => state.error);
  const [username, setUsername] = useState("");
  const [password, setPassword] = useState("");
  const [shown, setShown] = useState(false);
  // A flag of its own rather than useWrite, which brings the whole API client into the first screen.
  const [busy, setBusy] = useState(false);
  const [check, checkAgain] = useSelfCheck();
  const checkFailed = check !== null && !check.ok;
  useLayoutEffect(() => markPainted(SIGN_IN_PAINTED), []);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    const session = useSessionStore.getState();
    session.clearError();
    try {
      await session.signIn(username.trim(), password);
    } finally {
      setBusy(false);
    }
  }

  const label = busy ? "Working…" : check === null ? "Checking…" : "Sign in";
  return (
    <AuthCard>
      <h1>Welcome back</h1>
      <p className="auth-sub">Sign in to your Zarim workspace.</p>
      <form className="auth-form" onSubmit={(event) => void submit(event)}>
        <label className="field">
          <span>Username</span>
          <input
            type="text"
            value={username}
            onChange={(event) => setUsername(event.target.value)}
            placeholder="ACME-anna"
            autoComplete="username"
            autoCapitalize="none"
            autoCorrect="off"
            spellCheck={false}
            autoFocus
            required
          />
        </label>
        <PasswordField
          label="Password"
          value={password}
          onChange={setPassword}
          shown={shown}
          onToggle={() => setShown(!shown)}
          autoComplete="current-password"
          limits={limits}
        />
        {checkFailed && <FailureLine text={`${check.problem} ${check.detail}`} onRetry={checkAgain} retryLabel="Check again" />}
        <FailureLine text={error} />
        <button type="submit" className="btn-primary btn-block" disabled={busy || checkFailed}>
          {label}
        </button>
      </form>
      <p className="auth-foot">
        Accounts are created by your workspace owner — they can also reset your password if you have forgotten it.
      </p>
    </AuthCard>
  );
}
