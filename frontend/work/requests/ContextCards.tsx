import type { ContextCard } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";

/** What a request or a chat message is about; a card the member may not open is shown locked. */
export function ContextCards({ cards }: { cards: ContextCard[] }) {
  if (cards.length === 0) return null;
  return (
    <div className="context-cards">
      {cards.map((card) => (
        <span key={`${card.kind}:${card.targetId}`} className={card.visible ? "context-card" : "context-card is-hidden"}>
          <Icon name={card.visible ? "file" : "lock"} size={12} />
          <span className="context-label">{card.label}</span>
          {card.detail && <span className="muted small">{card.detail}</span>}
        </span>
      ))}
    </div>
  );
}
