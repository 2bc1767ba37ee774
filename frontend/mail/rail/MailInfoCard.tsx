import type { MessageDetail, Thread } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { Icon } from "../../styles/icons/Icon.js";
import { analysisStateLabel } from "./railContent.js";

/** Facts about the open message: its mailbox, analysis, conversation and attachments. */
export function MailInfoCard({ message, thread }: { message: MessageDetail; thread: Thread | null }) {
  return (
    <section className="context-card">
      <div className="context-card-head">
        <Icon name="mail" size={14} />
        <strong>Mail info</strong>
      </div>
      <dl className="detail-list">
        <dt>Mailbox</dt>
        <dd>{message.mailboxAddress}</dd>
        <dt>Analysis</dt>
        <dd>{analysisStateLabel(message.analysisState)}</dd>
        {thread && (
          <>
            <dt>Conversation</dt>
            <dd>{counted(thread.messageCount, "message", "messages")}</dd>
          </>
        )}
        {message.attachments.length > 0 && (
          <>
            <dt>Attachments</dt>
            <dd>{message.attachments.length}</dd>
          </>
        )}
      </dl>
    </section>
  );
}
