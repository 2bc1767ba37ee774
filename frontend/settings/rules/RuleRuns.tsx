import type { RuleRun } from "../../core/contract/index.js";
import { SettingsPanel } from "../../styles/settings/SettingsKit.js";

const HISTORY_SHOWN = 25;

const subjectOf = (run: RuleRun) => run.subject || "(no subject)";

/** The runs waiting for a decision, and what the rules did lately. */
export function RuleRuns({ runs, onDecide }: { runs: readonly RuleRun[]; onDecide: (runId: string, approve: boolean) => void }) {
  const waiting = runs.filter((run) => run.state === "REVIEW" || run.state === "FAILED");
  return (
    <>
      <SettingsPanel title="Waiting for review" blurb="Rules set to review everything, and rules that failed. A failure never blocks mail.">
        {waiting.length === 0 ? (
          <p className="muted small">Nothing waiting.</p>
        ) : (
          <table className="rule-runs">
            <tbody>
              {waiting.map((run) => (
                <tr key={run.id}>
                  <td>
                    <strong>{subjectOf(run)}</strong>
                    <div className="muted small">
                      {run.ruleName} v{run.ruleVersion} · {run.fromAddress}
                      {run.error && ` · ${run.error}`}
                    </div>
                  </td>
                  <td>
                    <button type="button" className="btn-primary btn-sm" onClick={() => onDecide(run.id, true)}>
                      Apply
                    </button>{" "}
                    <button type="button" className="btn-ghost btn-sm" onClick={() => onDecide(run.id, false)}>
                      Skip
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </SettingsPanel>
      <SettingsPanel title="What rules did">
        {runs.length === 0 ? (
          <p className="muted small">Nothing yet.</p>
        ) : (
          <ul className="rule-hits">
            {runs.slice(0, HISTORY_SHOWN).map((run) => (
              <li key={run.id}>
                <strong>{subjectOf(run)}</strong>{" "}
                <span className="muted small">
                  {run.ruleName} v{run.ruleVersion} · {new Date(run.createdAt).toLocaleString()}
                </span>{" "}
                <span className={run.state === "APPLIED" ? "pill on" : "pill"}>{run.state.toLowerCase()}</span>
              </li>
            ))}
          </ul>
        )}
      </SettingsPanel>
    </>
  );
}
