import { useState } from "react";
import type { AskResponse } from "../../core/contract/index.js";
import { formatDate } from "../../shell/dates.js";
import { Icon } from "../../styles/icons/Icon.js";
import { openCitation, runSuggestedAction } from "./askLinks.js";
import { scopeLine } from "./askThread.js";
import { useRateAnswer } from "./useRateAnswer.js";

function Rating({ messageId }: { messageId: string }) {
  const [rated, setRated] = useState(false);
  const rate = useRateAnswer();
  if (rated) return <span className="muted small">Thanks — that is recorded.</span>;
  return (
    <button
      type="button"
      className="link-button"
      onClick={() => {
        setRated(true);
        rate(messageId);
      }}
    >
      This answer was not useful
    </button>
  );
}

/** One answer of the assistant with its sources, its reach and what it suggests doing next. */
export function AskAnswerCard({ answer }: { answer: AskResponse }) {
  const { citations, unanalyzedCandidates, recoveryEstimate, suggestedActions } = answer;
  return (
    <div className={answer.answered ? "ask-response" : "ask-response is-negative"}>
      <Icon name={answer.answered ? "sparkle" : "info"} size={14} />
      <div className="ask-response-body">
        <p>{answer.answer}</p>
        {answer.degraded && (
          <p className="muted small">The assistant was unavailable, so these are the matching items rather than a written answer.</p>
        )}
        {citations.length > 0 && (
          <ol className="citation-list numbered">
            {citations.map((citation, index) => (
              <li key={`${index}:${citation.id}`}>
                <button type="button" className="link-button" onClick={() => openCitation(citation)}>
                  {citation.label}
                </button>
                {/* The numbered list's items are plain lines: the date needs its own separator from the label. */}
                {citation.date && <span className="muted">{` · ${formatDate(citation.date)}`}</span>}
                {citation.excerpt && <blockquote>{citation.excerpt}</blockquote>}
              </li>
            ))}
          </ol>
        )}
        <p className="ask-scope muted small">{scopeLine(answer)}</p>
        {unanalyzedCandidates > 0 && recoveryEstimate && (
          <div className="recovery-offer">
            <Icon name="clock" size={14} />
            <div>
              <strong>{`${unanalyzedCandidates} older messages look related but were never analyzed`}</strong>
              <p className="muted small">{`Recovering them would use about ${recoveryEstimate.percentOfRemaining}% of your remaining allowance.`}</p>
            </div>
            <button type="button" className="btn-secondary" disabled>
              Recover context
            </button>
          </div>
        )}
        {suggestedActions.length > 0 && (
          <div className="ask-actions">
            {suggestedActions.map((action, index) => (
              <button key={index} type="button" className="btn-ghost" onClick={() => runSuggestedAction(action, answer)}>
                {action.label}
              </button>
            ))}
          </div>
        )}
        <Rating messageId={answer.messageId} />
      </div>
    </div>
  );
}
