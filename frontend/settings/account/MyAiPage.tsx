import { useId, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { checkFields, fieldProblem, inputLimits, RequestAllowanceRequest, typedNumber } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { ErrorState } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import {
  SettingsBadge,
  SettingsCardGrid,
  SettingsMeter,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTile,
  SettingsTiles,
} from "../../styles/settings/SettingsKit.js";
import { allowanceTone, formatRenewalDate } from "../ai/allowanceFigures.js";
import { RowLine } from "./RowLine.js";
import { FailureLine } from "../../shell/FailureLine.js";

const MIN_CREDITS = 100;

/** The user's AI allowance with a way to ask for more, and the rules that run on their mail. */
export function MyAiPage() {
  const allowanceRead = useRead((api) => api.allowance(), []);
  const rulesRead = useRead((api) => api.rules(), []);
  const allowance = allowanceRead.data ?? null;
  const rules = rulesRead.data ?? [];
  const [formOpen, setFormOpen] = useState(false);
  const [credits, setCredits] = useState("2000");
  const [reason, setReason] = useState("");
  const [sent, setSent] = useState(false);
  const creditsNoteId = useId();
  const write = useWrite();

  // A failure keeps what was typed, for another try.
  async function send() {
    const asked = { credits: Number(typedNumber(credits)), reason: reason.trim() };
    const send = (api: ApiClient) => {
      checkFields([["Credits", RequestAllowanceRequest.shape.credits, asked.credits], ["Reason", RequestAllowanceRequest.shape.reason, asked.reason]]);
      return api.requestAllowance(asked.credits, asked.reason);
    };
    const outcome = await write.run(true, send, { fallback: "Your request was not sent" });
    if (outcome.done) setSent(true);
  }

  const enabled = rules.filter((rule) => rule.enabled);
  // Credits are whole; the field's stepper does not stop a typed fraction. Below the smallest
  // request the button waits, saying why beside it.
  const typedCredits = typedNumber(credits);
  const creditsProblem =
    fieldProblem("Credits", RequestAllowanceRequest.shape.credits, typedCredits) ??
    (Number(typedCredits) < MIN_CREDITS ? `Credits: at least ${MIN_CREDITS.toLocaleString()}` : null);
  const creditsValid = creditsProblem === null;
  // A request still waiting shows as asked from the start: a second one would be refused.
  const waiting = allowance?.pendingRequestCredits ?? null;
  return (
    <div className="set-page">
      <SettingsPageHead icon="sparkles" title="My AI" sub="What you have left to spend, and what runs automatically on the mail you read." />
      <SettingsTiles>
        <SettingsTile
          label="Allowance used"
          value={allowance ? `${allowance.percentUsed}%` : "—"}
          hint={allowance ? `renews ${formatRenewalDate(allowance.periodEnd)}` : "none issued"}
          icon="sparkle"
          tone={allowanceTone(allowance)}
        />
        <SettingsTile label="Rules running" value={rulesRead.data ? enabled.length.toLocaleString() : "—"} hint="on arriving mail" icon="command" />
      </SettingsTiles>
      <SettingsPanel
        title="Allowance"
        icon="sparkle"
        blurb="Zarim counts AI work in credits. If you run out, email and everything manual keep working exactly as they do now."
        action={
          <button type="button" className="btn-ghost" onClick={() => setFormOpen(true)}>
            Ask for more
          </button>
        }
      >
        {allowanceRead.failed ? (
          <ErrorState message={errorText(allowanceRead.error, "Your allowance could not be loaded")} onRetry={allowanceRead.reload} />
        ) : allowanceRead.data === undefined ? (
          <p className="muted" aria-busy="true">Loading…</p>
        ) : allowance ? (
          <SettingsMeter
            percent={allowance.percentUsed}
            label={`${allowance.percentUsed}% used`}
            right={`${allowance.creditsUsed.toLocaleString()} of ${allowance.creditLimit.toLocaleString()} credits`}
          />
        ) : (
          <p className="muted">No allowance has been issued to you for this period.</p>
        )}
        {allowance?.warning === 100 && (
          <div className="notice-bar">
            <Icon name="alert" size={14} />
            AI is paused for you until the allowance renews. Mail is unaffected.
          </div>
        )}
        {waiting !== null && !sent ? (
          <SettingsRow tone="ok">
            <RowLine
              icon="check"
              title={`Asked for ${waiting.toLocaleString()} credits`}
              line="Whoever runs this workspace decides. You will see the new figure here."
            />
          </SettingsRow>
        ) : (
          formOpen &&
          (sent ? (
            <SettingsRow tone="ok">
              <RowLine icon="check" title="Asked" line="Whoever runs this workspace decides. You will see the new figure here." />
            </SettingsRow>
          ) : (
            <div className="set-form">
              <label className="field">
                <span>Credits</span>
                <input
                  type="number"
                  min={MIN_CREDITS}
                  max={50000}
                  step={100}
                  value={credits}
                  aria-invalid={!creditsValid}
                  aria-describedby={creditsValid ? undefined : creditsNoteId}
                  onChange={(event) => setCredits(event.target.value)}
                />
              </label>
              <label className="field">
                <span>What for</span>
                <input value={reason} placeholder="Reading the season's contracts" {...inputLimits(RequestAllowanceRequest.shape.reason)} onChange={(event) => setReason(event.target.value)} />
              </label>
              <FailureLine text={write.error} />
              <div className="set-inline-actions">
                <WriteButton
                  busy={write.running !== null}
                  busyLabel="Sending…"
                  className="btn-primary"
                  disabled={!creditsValid}
                  onClick={() => void send()}
                >
                  Send request
                </WriteButton>
                {creditsProblem && (
                  <span id={creditsNoteId} className="form-error">
                    {creditsProblem}
                  </span>
                )}
                <button type="button" className="link-button" onClick={() => setFormOpen(false)}>
                  Cancel
                </button>
              </div>
            </div>
          ))
        )}
      </SettingsPanel>
      <SettingsPanel
        title="Rules running on your mail"
        icon="command"
        blurb="Set by the Owner or an Admin. You can suggest one to them; activating it is theirs."
      >
        {rulesRead.failed ? (
          <ErrorState message={errorText(rulesRead.error, "The rules could not be loaded")} onRetry={rulesRead.reload} />
        ) : rulesRead.data === undefined ? (
          <p className="muted" aria-busy="true">Loading…</p>
        ) : enabled.length === 0 ? (
          <p className="muted">No rule is running. Mail arrives exactly as it always did.</p>
        ) : (
          <SettingsCardGrid min={280}>
            {enabled.map((rule) => (
              <article key={rule.id} className="set-rule is-on">
                <header>
                  <h3>{rule.name}</h3>
                  <SettingsBadge tone="ok">Active</SettingsBadge>
                </header>
                <div>
                  <span className="set-rule-label">When</span>
                  <div className="set-rule-summary">
                    {rule.conditions.keywords.slice(0, 4).map((keyword) => (
                      <span key={keyword} className="set-chip is-static">
                        {keyword}
                      </span>
                    ))}
                  </div>
                </div>
                <div>
                  <span className="set-rule-label">Then</span>
                  <ul className="set-rule-then">
                    {rule.summary.map((text) => (
                      <li key={text}>
                        <Icon name="arrowRight" size={11} /> {text}
                      </li>
                    ))}
                  </ul>
                </div>
              </article>
            ))}
          </SettingsCardGrid>
        )}
      </SettingsPanel>
    </div>
  );
}
