import type { ReferenceDetail } from "../../../core/contract/index.js";
import { formatDate } from "../../../shell/dates.js";
import { scrollRegion } from "../../../shell/scrollRegion.js";
import { NothingLinkedState } from "../../../shell/StateCards.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { DirectionMark, partyText, subjectText } from "./linkedMailText.js";
import type { LinkedMailRow } from "./referencePage.js";
import { plural } from "./SummaryCard.js";

export interface MessagesCardProps {
  reference: ReferenceDetail;
  previews: LinkedMailRow[] | null;
  onOpenDialog: () => void;
}

export function MessagesCard({ reference, previews, onOpenDialog }: MessagesCardProps) {
  const hidden = reference.hiddenMessageCount;
  return (
    <section className="context-card ref-panel">
      <div className="context-card-head">
        <span className="card-icon tone-blue">
          <Icon name="mail" size={14} />
        </span>
        <strong>Messages</strong>
        <span className="count">{reference.messageCount}</span>
        <span className="card-head-tools">
          <button type="button" className="link-button" onClick={onOpenDialog}>
            See all
            <Icon name="arrowRight" size={12} />
          </button>
        </span>
      </div>
      <div className="ref-panel-scroll" {...scrollRegion("Messages")}>
        {reference.messageCount === 0 ? (
          <NothingLinkedState />
        ) : (
          <ul className="linked-mail-list">
            {(previews ?? []).map((row) => (
              <li key={row.emailId}>
                <button type="button" onClick={onOpenDialog}>
                  <DirectionMark outbound={row.isOutbound} />
                  <span className="linked-mail-main">
                    <strong>{subjectText(row)}</strong>
                    <span className="muted small">{partyText(row)}</span>
                  </span>
                  <span className="muted small linked-mail-date">{formatDate(row.sentAt)}</span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      {hidden > 0 && <p className="muted small">{plural(hidden, "message")} in mailboxes you cannot access.</p>}
    </section>
  );
}
