import { useState, type FormEvent } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { SupportDiagnostics, SupportSession } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatClock, formatDateTime } from "../../shell/dates.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { FailureLine } from "../../shell/FailureLine.js";

type Minutes = 30 | 60 | 120;

const durations: [Minutes, string][] = [
  [30, "30 minutes"],
  [60, "1 hour"],
  [120, "2 hours"],
];

const readSessions = (api: ApiClient) => api.supportSessions();

/** Not ended and not yet expired, as of the moment the panel is drawn. */
const liveSessions = (sessions: readonly SupportSession[]) =>
  sessions.filter((session) => !session.endedAt && new Date(session.expiresAt).getTime() > Date.now());
const who = (session: SupportSession) => session.displayName || session.operator;
const localTime = (moment: string) => formatClock(new Date(moment));

function Diagnostics({ report }: { report: SupportDiagnostics }) {
  return (
    <div className="diagnostics">
      <h3>Diagnostics</h3>
      {report.workspace && (
        <p className="muted small">
          {report.workspace.name} · {report.workspace.status}
        </p>
      )}
      {report.mailboxes.length === 0 ? (
        <p className="muted">No mailboxes connected.</p>
      ) : (
        <table className="data-table">
          <thead>
            <tr>
              <th>Mailbox</th>
              <th>State</th>
              <th>Last success</th>
              <th>Indexed</th>
              <th>Problem</th>
            </tr>
          </thead>
          <tbody>
            {report.mailboxes.map((mailbox) => (
              <tr key={mailbox.address}>
                <td>
                  <strong>{mailbox.address}</strong>
                  <div className="muted small">{mailbox.provider}</div>
                </td>
                <td>{mailbox.state}</td>
                <td>{mailbox.lastSuccessAt ? new Date(mailbox.lastSuccessAt).toLocaleString() : "never"}</td>
                <td>{(mailbox.indexedCount ?? 0).toLocaleString()}</td>
                <td>
                  {mailbox.errorClass && mailbox.errorClass !== "NONE" ? (
                    <>
                      <strong>{mailbox.errorClass}</strong>
                      {mailbox.consecutiveFailures !== 0 && ` ×${mailbox.consecutiveFailures}`}
                      {mailbox.errorDetail && <div className="muted small">{mailbox.errorDetail}</div>}
                      {mailbox.nextAttemptAt && <div className="muted small">next try {localTime(mailbox.nextAttemptAt)}</div>}
                    </>
                  ) : (
                    <span className="is-ok">
                      <Icon name="check" size={13} /> healthy
                    </span>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}

/**
 * Lets the service's support staff into the workspace for a reason and a while, with their own
 * credentials typed here. What is typed lives only in this panel's state: Cancel keeps it for the
 * next opening of the form, leaving the panel or opening a session drops it, and it is never kept
 * anywhere else.
 */
export function SupportAccessPanel() {
  const sessions = useRead(readSessions, []);
  const [formOpen, setFormOpen] = useState(false);
  const [username, setUsername] = useState("");
  const [password, setPassword] = useState("");
  const [reason, setReason] = useState("");
  const [minutes, setMinutes] = useState<Minutes>(60);
  const write = useWrite<"open" | "end">();
  // The session whose diagnostics are shown; read when one is chosen.
  const [diagnosedId, setDiagnosedId] = useState<string | null>(null);
  const diagnostics = useRead((api) => (diagnosedId ? api.supportDiagnostics(diagnosedId) : Promise.resolve(null)), [diagnosedId]);
  const message = diagnostics.failed ? errorText(diagnostics.error, "Could not read diagnostics") : write.error;

  const list = sessions.data ?? [];
  const live = liveSessions(list);

  async function open(event: FormEvent) {
    event.preventDefault();
    const request = { username, password, reason, minutes };
    const outcome = await write.run("open", (api) => api.openSupportSession(request), { fallback: "Could not open that session" });
    if (!outcome.done) return;
    setUsername("");
    setPassword("");
    setReason("");
    setFormOpen(false);
  }

  function viewDiagnostics(session: SupportSession) {
    write.clearError();
    if (session.id === diagnosedId) diagnostics.reload();
    else setDiagnosedId(session.id);
  }

  // A failure reaches the global notices; the list is then left as it was.
  async function end(session: SupportSession) {
    const outcome = await write.run("end", (api) => api.endSupportSession(session.id), { notice: true });
    if (outcome.done) setDiagnosedId(null);
  }

  return (
    <section className="support-panel">
      <h2>Zarim support access</h2>
      <p className="muted">
        Zarim staff cannot see anything in your workspace unless you let them in. Access is time-limited, records why it was
        needed, and shows sync health and errors — never your messages.
      </p>
      {sessions.failed && <FailureLine text={errorText(sessions.error, "Could not load the support sessions")} onRetry={sessions.reload} />}
      {live.length > 0 && (
        <div className="support-live">
          {live.map((session) => (
            <div key={session.id} className="support-live-row">
              <div>
                <strong>{who(session)} is in this workspace</strong>
                <div className="muted small">
                  {session.reason} · until {localTime(session.expiresAt)}
                </div>
              </div>
              <div className="set-inline-actions">
                <button type="button" className="btn-ghost btn-sm" onClick={() => viewDiagnostics(session)}>
                  View diagnostics
                </button>
                <button type="button" className="btn-ghost btn-sm is-danger" onClick={() => void end(session)}>
                  End now
                </button>
              </div>
            </div>
          ))}
        </div>
      )}
      {formOpen ? (
        <form className="support-form" onSubmit={(event) => void open(event)}>
          <p className="muted small">
            A member of Zarim staff enters their own credentials here. These are not your Zarim account, and they are never stored
            on this machine.
          </p>
          <label className="field">
            <span>Zarim staff username</span>
            <input
              required
              autoComplete="off"
              autoCapitalize="none"
              value={username}
              onChange={(event) => setUsername(event.target.value)}
            />
          </label>
          <label className="field">
            <span>Password</span>
            <input type="password" required autoComplete="off" value={password} onChange={(event) => setPassword(event.target.value)} />
          </label>
          <label className="field">
            <span>For</span>
            <select value={minutes} onChange={(event) => setMinutes(Number(event.target.value) as Minutes)}>
              {durations.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </label>
          <label className="field">
            <span>Why is this needed?</span>
            <textarea
              required
              minLength={10}
              rows={3}
              placeholder="What is going wrong, and since when"
              value={reason}
              onChange={(event) => setReason(event.target.value)}
            />
          </label>
          <div className="set-inline-actions">
            <WriteButton type="submit" busy={write.running === "open"} busyLabel="Opening…" className="btn-primary">
              Open support session
            </WriteButton>
            <button type="button" className="btn-ghost" onClick={() => setFormOpen(false)}>
              Cancel
            </button>
          </div>
        </form>
      ) : (
        <button type="button" className="btn-secondary" onClick={() => setFormOpen(true)}>
          Let Zarim support in
        </button>
      )}
      <FailureLine text={message} />
      {diagnosedId && diagnostics.data && <Diagnostics report={diagnostics.data} />}
      {list.length > 0 && (
        <>
          <h3>Past access</h3>
          <table className="data-table support-past">
            <tbody>
              {list.slice(0, 10).map((session) => (
                <tr key={session.id}>
                  <td>{who(session)}</td>
                  <td>{session.reason}</td>
                  <td>{formatDateTime(session.startedAt)}</td>
                  <td>{session.endedAt ? "ended" : "open"}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </>
      )}
    </section>
  );
}
