import { useState } from "react";
import type { CodeProposal } from "../../core/api/index.js";
import { AskRequest, inputLimits, type AskResponse } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { counted } from "../../shell/counted.js";
import { formatDate } from "../../shell/dates.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { mailboxShortName } from "../../shell/mailText.js";
import { openReference } from "../../shell/nav.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { confidencePercent, useRateAnswer } from "../../work/index.js";
import { askPeriods, namedCode, narrowedQuestion, proposalDigits, referenceNamed } from "./askQuestion.js";
import { FailureLine } from "../../shell/FailureLine.js";

const questionLimits = inputLimits(AskRequest.shape.question);

const ALL_MAILBOXES = "all mailboxes";

function ProposalResult({ proposal, code }: { proposal: CodeProposal; code: string }) {
  const setView = useNavigationStore((state) => state.setView);
  if (proposal.status === "none") {
    return (
      <div className="ask-created is-none">
        <p>{`No indexed mail carries ${code}.`}</p>
      </div>
    );
  }
  if (proposal.status === "exists") {
    const referenceId = proposal.referenceId;
    return (
      <div className="ask-created">
        <p>
          {"Already a reference: "}
          <strong>{proposal.title}</strong>
        </p>
        <button
          type="button"
          className="btn-secondary"
          onClick={() => (referenceId ? void openReference(referenceId) : setView("references"))}
        >
          Open it
        </button>
      </div>
    );
  }
  return (
    <div className="ask-created">
      <p>
        <strong>{proposal.title}</strong>
        {` — ${counted(proposal.emails ?? 0, "email", "emails")} gathered · ${confidencePercent(proposal.confidence ?? 0)}`}
      </p>
      <button type="button" className="btn-secondary" onClick={() => setView("suggestions")}>
        Review &amp; accept
      </button>
    </div>
  );
}

function Answer({ answer }: { answer: AskResponse }) {
  const rate = useRateAnswer();
  const selectMessage = useMailStore((state) => state.selectMessage);
  const { searched, hiddenByPermission, unanalyzedCandidates, recoveryEstimate } = answer;
  const excluded = hiddenByPermission > 0 ? ` ${counted(hiddenByPermission, "message", "messages")} you cannot access were excluded.` : "";
  return (
    <div className="ask-answer">
      <p>{answer.answer}</p>
      {answer.citations.length > 0 && (
        <ul className="citation-list">
          {answer.citations.map((citation) => (
            <li key={`${citation.kind}:${citation.id}`}>
              <Icon name={citation.kind === "file" ? "paperclip" : "mail"} size={13} />
              <button
                type="button"
                className="link-button"
                onClick={() => citation.kind === "email" && void selectMessage(citation.id)}
              >
                {citation.label}
              </button>
              {citation.date && <span className="muted">{formatDate(citation.date)}</span>}
            </li>
          ))}
        </ul>
      )}
      <p className="ask-scope muted">
        {`Searched ${counted(searched.mailboxes.length, "mailbox", "mailboxes")}, ${searched.candidatesConsidered} candidates.${excluded}`}
      </p>
      {unanalyzedCandidates > 0 && recoveryEstimate && (
        <div className="recovery-offer">
          <Icon name="clock" size={14} />
          <p>
            {`${unanalyzedCandidates} older messages look related but have never been analyzed. Recovering them would use about ${recoveryEstimate.percentOfRemaining}% of your remaining allowance.`}
          </p>
        </div>
      )}
      <button type="button" className="link-button" onClick={() => rate(answer.messageId)}>
        This answer was not useful
      </button>
    </div>
  );
}

/** The rail's question to the assistant, about the open message's reference, a named code or the workspace. */
export function RailAskBox() {
  const message = useMailStore((state) => state.selectedMessage);
  const mailboxes = useMailStore((state) => state.mailboxes);
  const setView = useNavigationStore((state) => state.setView);
  const runSearch = useMailStore((state) => state.runSearch);
  const references = useWorkStore((state) => state.references);
  const loadSuggestions = useWorkStore((state) => state.loadSuggestions);
  const [question, setQuestion] = useState("");
  const [answer, setAnswer] = useState<AskResponse | null>(null);
  const write = useWrite();
  const busy = write.running !== null;
  const [narrowing, setNarrowing] = useState(false);
  const [place, setPlace] = useState(ALL_MAILBOXES);
  const [period, setPeriod] = useState<string>("90 days");
  const [hint, setHint] = useState<string | null>(null);
  const [proposal, setProposal] = useState<{ result: CodeProposal; code: string } | null>(null);

  async function propose(code: string) {
    const outcome = await write.run(true, (api) => api.proposeReferenceFromCode(code), { fallback: "Could not do that" });
    if (!outcome.done) return;
    setProposal({ result: outcome.value, code });
    if (outcome.value.status === "proposed") void loadSuggestions();
  }

  async function ask() {
    const trimmed = question.trim();
    if (!trimmed) return;
    setProposal(null);
    write.clearError();
    const digits = proposalDigits(trimmed);
    if (digits) return propose(digits);
    const named = namedCode(trimmed);
    const reference = named && referenceNamed(named, references);
    setHint(named && !reference ? named.digits : null);
    const scopeId = reference?.id ?? message?.referenceId ?? null;
    const unscoped = scopeId === null && message === null;
    if (unscoped && !narrowing) {
      setNarrowing(true);
      return;
    }
    const outcome = await write.run(
      true,
      (api) =>
        api.ask({
          question: unscoped ? narrowedQuestion(trimmed, place, period) : trimmed,
          scope: scopeId ? "REFERENCE" : "WORKSPACE",
          referenceId: scopeId,
          contactId: null,
          conversationId: null,
          approvedCredits: null,
        }),
      { fallback: "Could not answer that" },
    );
    if (!outcome.done) return;
    setAnswer(outcome.value);
    setNarrowing(false);
  }

  const places = mailboxes.filter((mailbox) => (mailbox.level ?? "NONE") !== "NONE");
  const scopeText = message?.referenceId ? "this reference" : "whole workspace — name a code to focus";
  return (
    <section className="context-card ask-card">
      <div className="context-card-head">
        <Icon name="sparkles" size={14} />
        <strong>Ask Zarim</strong>
        <span className="chip" title={scopeText}>
          {scopeText}
        </span>
      </div>
      <div className="ask-input ask-inline">
        <input
          className="field"
          aria-label="Question"
          {...questionLimits}
          placeholder="What did we agree here?"
          value={question}
          onChange={(event) => setQuestion(event.target.value)}
          onKeyDown={(event) => event.key === "Enter" && void ask()}
        />
        <LengthCounter value={question} max={questionLimits.maxLength} />
        <button type="button" className="btn-primary" disabled={busy} onClick={() => void ask()}>
          {busy ? "…" : "Ask"}
        </button>
      </div>
      {narrowing && (
        <div className="ask-narrow">
          <p>To answer well, Zarim needs to know where to look:</p>
          <div className="ask-narrow-row">
            <label>
              Where
              <select value={place} onChange={(event) => setPlace(event.target.value)}>
                <option value={ALL_MAILBOXES}>All mailboxes</option>
                {places.map((mailbox) => (
                  <option key={mailbox.id} value={`the ${mailbox.address} mailbox`}>
                    {mailboxShortName(mailbox)}
                  </option>
                ))}
              </select>
            </label>
            <label>
              Period
              <select value={period} onChange={(event) => setPeriod(event.target.value)}>
                {askPeriods.map((choice) => (
                  <option key={choice.value} value={choice.value}>
                    {choice.label}
                  </option>
                ))}
              </select>
            </label>
            <button type="button" className="btn-primary" disabled={busy} onClick={() => void ask()}>
              Go
            </button>
          </div>
          <p className="muted">Or mention a reference code (e.g. 501762) and it looks only there.</p>
        </div>
      )}
      <FailureLine text={write.error} />
      {proposal && <ProposalResult proposal={proposal.result} code={proposal.code} />}
      {hint && (
        <div className="ask-hint">
          <p>
            {"No confirmed reference carries "}
            <strong>{hint}</strong>
            {" yet, so this searched all mail. When its proposal appears under Review and you accept it, this question answers from the whole unit at once."}
          </p>
          <button
            type="button"
            className="link-button"
            onClick={() => {
              setView("mail");
              void runSearch(hint);
            }}
          >
            {`Search ${hint} in mail`}
          </button>
        </div>
      )}
      {answer && <Answer answer={answer} />}
    </section>
  );
}
