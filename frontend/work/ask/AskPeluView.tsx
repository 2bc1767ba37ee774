import { useEffect, useRef, useState, type FormEvent } from "react";
import { AskRequest, inputLimits } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { formatDate } from "../../shell/dates.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { AllowanceExhaustedCard, StateCard } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import { AskAnswerCard } from "./AskAnswerCard.js";
import { exampleQuestions, type Turn } from "./askThread.js";
import { useAskConversation, type AskConversationThread, type AskTarget } from "./useAskConversation.js";

const questionLimits = inputLimits(AskRequest.shape.question);

function TurnView({ turn, thinking }: { turn: Turn; thinking: boolean }) {
  let response = null;
  if (turn.error !== null) {
    response = (
      <div className="ask-response is-error">
        <Icon name="alert" size={14} />
        <p>{turn.error}</p>
      </div>
    );
  } else if (turn.answer) {
    response = <AskAnswerCard answer={turn.answer} />;
  } else if (thinking) {
    response = (
      <div className="ask-response is-thinking">
        <Icon name="sparkle" size={14} />
        <p>Looking through your mail…</p>
      </div>
    );
  }
  return (
    <div className="ask-turn">
      <div className="ask-question">
        <Icon name="userCheck" size={14} />
        <p>{turn.question}</p>
      </div>
      {response}
    </div>
  );
}

function EarlierQuestions({ conversation, close }: { conversation: AskConversationThread; close(): void }) {
  const { summaries, openingConversation, openConversation } = conversation;
  if (summaries.length === 0) {
    return (
      <div className="ask-history">
        <p className="muted small">Nothing asked yet.</p>
      </div>
    );
  }
  return (
    <div className="ask-history">
      {summaries.map((summary) => (
        <button key={summary.id} type="button" disabled={openingConversation} onClick={() => void openConversation(summary.id).then(close)}>
          <Icon name="search" size={13} />
          <span className="ask-history-title">{summary.title || "Untitled question"}</span>
          <span className="muted small">{formatDate(summary.updatedAt)}</span>
        </button>
      ))}
    </div>
  );
}

/** Questions to the assistant about the workspace's own mail, files and work, answered with their sources. */
export function AskPeluView() {
  const role = useSessionStore((state) => state.bootstrap?.activeWorkspace?.role);
  const references = useWorkStore((state) => state.references);
  const loadReferences = useWorkStore((state) => state.loadReferences);
  const openSettings = useNavigationStore((state) => state.openSettings);
  const conversation = useAskConversation();
  const { turns, summaries, asking } = conversation;
  const [scope, setScope] = useState<AskTarget["scope"]>("WORKSPACE");
  const [referenceId, setReferenceId] = useState("");
  const [input, setInput] = useState("");
  const [historyOpen, setHistoryOpen] = useState(false);
  const end = useRef<HTMLDivElement>(null);

  useEffect(() => {
    void loadReferences({});
  }, [loadReferences]);

  useEffect(() => {
    end.current?.scrollIntoView?.({ behavior: "smooth" });
  }, [turns.length, asking]);

  const ask = (question: string) => {
    const target: AskTarget = { scope, referenceId: scope === "REFERENCE" && referenceId ? referenceId : null };
    if (conversation.ask(question, target)) setInput("");
  };
  const submit = (event: FormEvent) => {
    event.preventDefault();
    ask(input);
  };

  if (conversation.allowanceExhausted) {
    return (
      <div className="work-view">
        <AllowanceExhaustedCard isOwner={role === "OWNER"} onRequest={() => openSettings(role === "MEMBER" ? "my-ai" : "ai")} />
      </div>
    );
  }

  return (
    <div className="work-view ask-view">
      <header className="work-head">
        <h1>Ask Zarim</h1>
        <p className="muted">Answers built from your own mail, files and work — never from the model’s own knowledge, and always with the sources.</p>
        <div className="row-actions">
          {turns.length > 0 && (
            <button type="button" className="btn-ghost" onClick={conversation.startNew}>
              <Icon name="plus" size={13} />
              New question
            </button>
          )}
          <button type="button" className="btn-ghost" aria-expanded={historyOpen} onClick={() => setHistoryOpen((open) => !open)}>
            <Icon name="clock" size={13} />
            {summaries.length > 0 ? `Earlier questions (${summaries.length})` : "Earlier questions"}
          </button>
        </div>
      </header>
      {historyOpen && <EarlierQuestions conversation={conversation} close={() => setHistoryOpen(false)} />}
      <div className="ask-scope-bar">
        <div className="list-tabs">
          <button
            type="button"
            className={scope === "WORKSPACE" ? "list-tab is-active" : "list-tab"}
            title="Everything you can see"
            onClick={() => setScope("WORKSPACE")}
          >
            Everything I can see
          </button>
          <button type="button" className={scope === "REFERENCE" ? "list-tab is-active" : "list-tab"} onClick={() => setScope("REFERENCE")}>
            One reference
          </button>
        </div>
        {scope === "REFERENCE" && (
          <select className="field" aria-label="Reference" value={referenceId} onChange={(event) => setReferenceId(event.target.value)}>
            <option value="">Pick a reference…</option>
            {references.map((reference) => (
              <option key={reference.id} value={reference.id}>
                {reference.title}
              </option>
            ))}
          </select>
        )}
        <span className="muted small">{scope === "REFERENCE" ? "Narrower, faster and cheaper." : "Searches every mailbox you have access to."}</span>
      </div>
      <div className="ask-thread">
        {turns.length === 0 ? (
          <div className="ask-empty">
            <StateCard
              icon="sparkles"
              title="Ask about your own mail"
              body="Zarim answers from what your company has actually written and received. If it cannot find the answer, it says so instead of inventing one."
            />
            <ul className="ask-examples">
              {exampleQuestions.map((question) => (
                <li key={question}>
                  <button type="button" onClick={() => ask(question)}>
                    <Icon name="search" size={13} />
                    {question}
                  </button>
                </li>
              ))}
            </ul>
          </div>
        ) : (
          turns.map((turn, index) => <TurnView key={index} turn={turn} thinking={asking && index === turns.length - 1} />)
        )}
        <div ref={end} />
      </div>
      <form className="ask-composer" onSubmit={submit}>
        <input
          className="field"
          aria-label="Question"
          {...questionLimits}
          placeholder="Ask about a booking, a supplier, a file, a date…"
          value={input}
          disabled={asking}
          onChange={(event) => setInput(event.target.value)}
        />
        <LengthCounter value={input} max={questionLimits.maxLength} />
        <button type="submit" className="btn-primary" disabled={asking || !input.trim()}>
          {asking ? "Asking…" : "Ask"}
        </button>
      </form>
    </div>
  );
}
