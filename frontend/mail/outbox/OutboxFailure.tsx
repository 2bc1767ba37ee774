import type { OutboxItem } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { WriteButton } from "../../shell/WriteButton.js";

/**
 * A failed message, opened: what the mail server said, the kept text, and the ways to send it
 * again; "Send again" only with `onRetry`, for whom may send from its mailbox.
 */
export function OutboxFailure({ item, retrying, onRetry }: { item: OutboxItem; retrying: boolean; onRetry: (() => void) | null }) {
  // Editing writes a new message from the kept one; the failed copy stays listed until it is sent again or left.
  const edit = () =>
    useMailStore.getState().openCompose({
      mailboxId: item.mailboxId,
      to: item.to,
      cc: item.cc,
      subject: item.subject,
      bodyText: item.bodyText ?? "",
      ...(item.inReplyToEmailId ? { inReplyToEmailId: item.inReplyToEmailId } : {}),
    });
  return (
    <div className="outbox-failure" role="group" aria-label="The failed message">
      <span className="muted small">What the mail server said</span>
      <span className="outbox-error">{item.error ?? "It gave no reason."}</span>
      <span className="muted small">The message</span>
      <p className="outbox-kept">{item.bodyText || "(no text)"}</p>
      <div className="outbox-failure-actions">
        {onRetry && (
          <WriteButton busy={retrying} busyLabel="Sending…" className="btn-primary btn-sm" onClick={onRetry}>
            Send again
          </WriteButton>
        )}
        <button type="button" className="btn-secondary btn-sm" onClick={edit}>
          Edit
        </button>
      </div>
    </div>
  );
}
