import { useState, type FormEvent, type KeyboardEvent } from "react";
import { AskRequest, inputLimits, type AskResponse } from "../../core/contract/index.js";
import { useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useFirstShown } from "../todos/useFirstShown.js";
import { railKind, railSuggestionText } from "./myWorkText.js";
import { FailureLine } from "../../shell/FailureLine.js";

const questionLimits = inputLimits(AskRequest.shape.question);

const prompts = ["What is due today?", "Show me what I am waiting on", "What did we agree here?"] as const;
const RAIL_SUGGESTIONS = 6;
const RAIL_CITATIONS = 4;

function AskBlock() {
  const [question, setQuestion] = useState("");
  const [answer, setAnswer] = useState<AskResponse | null>(null);
  const write = useWrite();
  const asking = write.running !== null;
  const error = write.error;
  // The prompts go for good once an answer has been shown.
  const [hadAnswer, setHadAnswer] = useState(false);

  async function ask(text: string) {
    const trimmed = text.trim();
    if (!trimmed) return;
    if (write.running !== null) return;
    setAnswer(null);
    // Every question starts a conversation of its own.
    const outcome = await write.run(
      true,
      (api) =>
        api.ask({
          question: trimmed,
          scope: "WORKSPACE",
          referenceId: null,
          contactId: null,
          conversationId: null,
          approvedCredits: null,
        }),
      { fallback: "Could not ask that" },
    );
    if (!outcome.done) return;
    setAnswer(outcome.value);
    setHadAnswer(true);
  }

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!asking) void ask(question);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== "Enter" || event.shiftKey) return;
    event.preventDefault();
    if (!asking) void ask(question);
  };

  const askPrompt = (prompt: string) => {
    setQuestion(prompt);
    void ask(prompt);
  };

  return (
    <div className="rail-block">
      <div className="rail-head">
        <Icon name="sparkles" size={14} />
        <h3>Ask Zarim</h3>
      </div>
      <form className="rail-ask" onSubmit={submit}>
        <textarea
          rows={2}
          aria-label="Question"
          {...questionLimits}
          placeholder="Ask about a job, a supplier or a date…"
          value={question}
          onChange={(event) => setQuestion(event.target.value)}
          onKeyDown={onKeyDown}
        />
        <LengthCounter value={question} max={questionLimits.maxLength} />
        <button type="submit" className="btn-primary small" disabled={asking || question.trim() === ""}>
          {asking ? "Looking…" : "Ask"}
        </button>
      </form>
      {!hadAnswer && !asking && (
        <div className="rail-prompts">
          {prompts.map((prompt) => (
            <button key={prompt} type="button" className="rail-prompt" onClick={() => askPrompt(prompt)}>
              <Icon name="sparkle" size={11} />
              {prompt}
            </button>
          ))}
        </div>
      )}
      <FailureLine text={error} />
      {answer && (
        <div className="rail-answer">
          {answer.answered ? (
            <>
              <p>{answer.answer}</p>
              {answer.citations.length > 0 && (
                <ul className="rail-cites">
                  {answer.citations.slice(0, RAIL_CITATIONS).map((citation) => (
                    <li key={`${citation.kind}:${citation.id}`}>
                      <Icon name={citation.kind === "email" ? "mail" : "file"} size={11} />
                      {citation.label}
                    </li>
                  ))}
                </ul>
              )}
            </>
          ) : (
            <p className="muted">{answer.answer}</p>
          )}
        </div>
      )}
    </div>
  );
}

function SuggestionsBlock() {
  const suggestions = useWorkStore((state) => state.suggestions);
  const shown = suggestions.slice(0, RAIL_SUGGESTIONS);
  const shownAt = useFirstShown(shown.map((suggestion) => suggestion.id));

  const decide = (suggestionId: string, decision: "ACCEPT" | "REJECT") => {
    const reason = decision === "REJECT" ? "not_relevant" : undefined;
    // The suggestion leaves at once; a refusal is left to the window's failure notice.
    void useWorkStore.getState().decideSuggestion(suggestionId, decision, shownAt(suggestionId), reason);
  };

  return (
    <div className="rail-block">
      <div className="rail-head">
        <Icon name="sparkle" size={14} />
        <h3>Waiting for you</h3>
        {suggestions.length > 0 && <span className="pill on">{suggestions.length}</span>}
      </div>
      {suggestions.length === 0 ? (
        <p className="muted small">Zarim stays quiet when it is not confident. Proposals appear here when it finds work in your mail.</p>
      ) : (
        <>
          <ul className="rail-list">
            {shown.map((suggestion) => (
              <li key={suggestion.id} className="rail-item">
                <div className="rail-item-main">
                  <span className="rail-kind">{railKind(suggestion.kind)}</span>
                  <span className="rail-text">{railSuggestionText(suggestion)}</span>
                </div>
                <div className="rail-item-actions">
                  <button type="button" className="rail-yes" title="Accept" aria-label="Accept" onClick={() => decide(suggestion.id, "ACCEPT")}>
                    <Icon name="check" size={12} />
                  </button>
                  <button type="button" className="rail-no" title="Not this" aria-label="Not this" onClick={() => decide(suggestion.id, "REJECT")}>
                    ×
                  </button>
                </div>
              </li>
            ))}
          </ul>
          <button type="button" className="rail-review-all" onClick={() => useNavigationStore.getState().setView("suggestions")}>
            {`Review all ${suggestions.length}`}
            <Icon name="chevronRight" size={12} />
          </button>
        </>
      )}
    </div>
  );
}

/** My work's right-hand rail: a short question to the assistant and the suggestions waiting. */
export function AssistantRail() {
  return (
    <aside className="ai-rail">
      <AskBlock />
      <SuggestionsBlock />
    </aside>
  );
}
