import { useEffect, useRef, useState } from "react";
import type { Suggestion, SuggestionDecision } from "../../core/contract/index.js";
import { useMailStore, useWorkStore } from "../../core/stores/index.js";
import { formatDate } from "../../shell/dates.js";
import { mailboxShortName } from "../../shell/mailText.js";
import { StateCard } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import { BlockEditor } from "./BlockEditor.js";
import { ConfidenceMark } from "./ConfidenceMark.js";
import { checklistItems, payloadTexts } from "./payload.js";
import { blockTextFromLabel, kindLook, suggestionSummary } from "./suggestionText.js";
import { SuggestionWhyModal } from "./SuggestionWhyModal.js";

type CardDecision = Exclude<SuggestionDecision, "SNOOZE">;

interface CardProps {
  suggestion: Suggestion;
  mailboxName: string | null;
  blocking: boolean;
  decide(decision: CardDecision, reason?: string, edits?: unknown): Promise<void>;
  toggleBlock(): void;
  explain(): void;
}

function SuggestionCard({ suggestion, mailboxName, blocking, decide, toggleBlock, explain }: CardProps) {
  const { kind, payload, evidence } = suggestion;
  const look = kindLook(kind);
  const summary = suggestionSummary(suggestion);
  const gathered = payloadTexts(payload, "emailIds").length;
  const items = kind === "CHECKLIST" ? checklistItems(payload) : [];
  const first = evidence[0];
  const sentAt = suggestion.sourceSentAt ? formatDate(suggestion.sourceSentAt) : null;
  return (
    <article className={`context-card suggestion-card kind-${kind.toLowerCase()}`}>
      <div className="suggestion-top">
        <span className="suggestion-kind">
          <Icon name={look.icon} size={12} />
          {look.label}
        </span>
        <ConfidenceMark confidence={suggestion.confidence} />
      </div>
      {(mailboxName || sentAt) && (
        <div className="suggestion-meta">
          {mailboxName && (
            <span className="suggestion-mailbox" title={mailboxName}>
              {mailboxName}
            </span>
          )}
          {sentAt && <span className="suggestion-date">{sentAt}</span>}
        </div>
      )}
      {summary && <div className="suggestion-payload">{summary}</div>}
      {kind === "REFERENCE" && gathered > 1 && (
        <div className="suggestion-gathered">
          <Icon name="mail" size={13} />
          {`${gathered} emails gathered`}
        </div>
      )}
      {items.length > 0 && (
        <ul className="checklist-preview">
          {items.map((item, index) => (
            <li key={index}>
              <Icon name="square" size={13} />
              <span>
                <strong>{item.title}</strong>
                {item.doneWhen && <span className="muted">{`done when ${item.doneWhen}`}</span>}
              </span>
            </li>
          ))}
        </ul>
      )}
      {first?.excerpt ? (
        <p className="evidence-inline">{first.excerpt}</p>
      ) : (
        first?.label && <p className="evidence-inline is-label">{first.label}</p>
      )}
      <button type="button" className="why-open" onClick={explain}>
        <Icon name="eye" size={13} />
        Why Zarim thinks so
        <Icon name="chevronRight" size={13} />
      </button>
      <div className="suggestion-actions">
        <button type="button" className="btn-primary" onClick={() => void decide("ACCEPT")}>
          Accept
        </button>
        <button type="button" className="btn-ghost" onClick={() => void decide("REJECT", "not_relevant")}>
          Not this
        </button>
        <button type="button" className="link-button" onClick={() => void decide("DISMISS")}>
          Later
        </button>
        <button type="button" className="link-button block-similar" title="Never scan mail like this again" onClick={toggleBlock}>
          <Icon name="filter" size={13} />
          Block similar
        </button>
      </div>
      {blocking && (
        <BlockEditor initialText={blockTextFromLabel(first?.label ?? "")} decide={() => decide("REJECT", "blocked_keyword")} close={toggleBlock} />
      )}
    </article>
  );
}

/** The moment a suggestion was first shown; now for one never recorded. */
const shownMoment = (moments: Map<string, number>, suggestionId: string) => moments.get(suggestionId) ?? Date.now();

/** The assistant's suggestions as cards, each decided through the work store; `layout` adds a class to their stack. */
export function SuggestionCards({ suggestions, layout }: { suggestions: Suggestion[]; layout?: string }) {
  const decideSuggestion = useWorkStore((state) => state.decideSuggestion);
  const mailboxes = useMailStore((state) => state.mailboxes);
  // When each suggestion was first shown here: a decision reports how long its card was on screen.
  const shownAt = useRef(new Map<string, number>());
  const [blockingId, setBlockingId] = useState<string | null>(null);
  const [explained, setExplained] = useState<Suggestion | null>(null);

  useEffect(() => {
    const now = Date.now();
    for (const suggestion of suggestions) if (!shownAt.current.has(suggestion.id)) shownAt.current.set(suggestion.id, now);
  }, [suggestions]);

  const decide = (suggestion: Suggestion, decision: CardDecision, reason?: string, edits?: unknown) =>
    decideSuggestion(suggestion.id, decision, shownMoment(shownAt.current, suggestion.id), reason, edits);

  if (suggestions.length === 0) {
    return (
      <StateCard
        icon="sparkle"
        title="Nothing to review"
        body="Zarim stays quiet when it is not confident. Suggestions appear here when it finds work in your mail."
      />
    );
  }

  const nameOf = (mailboxId: string | null | undefined) => {
    const mailbox = mailboxId ? mailboxes.find((m) => m.id === mailboxId) : undefined;
    return mailbox ? mailboxShortName(mailbox) : null;
  };

  return (
    <div className={layout ? `suggestion-stack ${layout}` : "suggestion-stack"}>
      {suggestions.map((suggestion) => (
        <SuggestionCard
          key={suggestion.id}
          suggestion={suggestion}
          mailboxName={nameOf(suggestion.mailboxId)}
          blocking={blockingId === suggestion.id}
          decide={(decision, reason, edits) => decide(suggestion, decision, reason, edits)}
          toggleBlock={() => setBlockingId((open) => (open === suggestion.id ? null : suggestion.id))}
          explain={() => setExplained(suggestion)}
        />
      ))}
      {explained && (
        <SuggestionWhyModal
          key={explained.id}
          suggestion={explained}
          onClose={() => setExplained(null)}
          onDecide={(decision, edits) => {
            setExplained(null);
            void decide(explained, decision, decision === "REJECT" ? "not_relevant" : undefined, edits);
          }}
        />
      )}
    </div>
  );
}
