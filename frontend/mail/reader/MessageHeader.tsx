import type { MessageDetail } from "../../core/contract/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { formatDateTime } from "../../shell/dates.js";
import { Icon } from "../../styles/icons/Icon.js";

export function MessageHeader({ message, onOpenReference }: { message: MessageDetail; onOpenReference: (referenceId: string) => void }) {
  const { referenceId, referenceTitle, fromName, fromAddress } = message;
  return (
    <header className="read-header">
      <h1>
        {message.subject || "(no subject)"}
        {referenceId && referenceTitle && (
          <button type="button" className="chip chip-inline" onClick={() => onOpenReference(referenceId)}>
            <Icon name="hash" size={12} />
            {referenceTitle}
          </button>
        )}
      </h1>
      <div className="read-meta">
        <Avatar name={fromName || fromAddress || "?"} size={34} />
        <div>
          <div className="read-from">
            {fromName ? (
              <>
                <strong>{fromName}</strong>
                {fromAddress && <span className="muted">{fromAddress}</span>}
              </>
            ) : (
              <strong>{fromAddress}</strong>
            )}
            <time className="muted small" dateTime={message.sentAt}>
              {formatDateTime(message.sentAt)}
            </time>
          </div>
          <div className="read-to muted">
            to {message.toAddresses.length > 0 ? message.toAddresses.join(", ") : "—"}
            {message.ccAddresses.length > 0 && ` · cc ${message.ccAddresses.join(", ")}`}
          </div>
        </div>
      </div>
    </header>
  );
}
