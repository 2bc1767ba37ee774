import { useState } from "react";
import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { formatDateTime } from "../../shell/dates.js";
import { useWorkspaceShown } from "../../shell/workspaceShown.js";
import { Icon } from "../../styles/icons/Icon.js";
import { bodyLinkHandler } from "./bodyLinks.js";
import { htmlToText } from "./htmlToText.js";
import { LinkedText } from "./LinkedText.js";
import { replyPrefill } from "./messageParts.js";

export interface ThreadTimelineProps {
  messages: MessageDetail[];
  openId: string;
  /** The expanded rows, kept by the reader so that they outlast the loading of another message. */
  expanded: ExpandedRows;
}

export interface ExpandedRows {
  ids: string[];
  toggle(id: string): void;
}

/**
 * Expanded rows of the open message's thread, emptied when another thread opens. While no
 * message is shown (null) they are kept, for the message that opens next may be of the same thread.
 */
export function useExpandedRows(threadId: string | null): ExpandedRows {
  const [expanded, setExpanded] = useState<{ threadId: string | null; ids: string[] }>({ threadId, ids: [] });
  if (threadId !== null && expanded.threadId !== threadId) setExpanded({ threadId, ids: [] });
  const ids = expanded.threadId === threadId ? expanded.ids : [];
  const toggle = (id: string) =>
    setExpanded({ threadId, ids: ids.includes(id) ? ids.filter((open) => open !== id) : [...ids, id] });
  return { ids, toggle };
}

const messages = (count: number, kind: string) => `${count} ${kind} message${count === 1 ? "" : "s"}`;

/** The head of the timeline: how many of the other messages come before the open one and how many after it. */
export function timelineHead(earlier: number, later: number): string {
  if (later === 0) return `${messages(earlier, "earlier")} in this conversation`;
  if (earlier === 0) return `${messages(later, "later")} in this conversation`;
  return `${earlier} earlier and ${messages(later, "later")} in this conversation`;
}

const rowText = (message: MessageDetail) => message.bodyText || (message.bodyHtml ? htmlToText(message.bodyHtml) : null);

/**
 * The other messages of the open message's conversation, in the thread's order, each expandable in
 * place; drawn while the mail workspace is shown (which rows are open is kept by the reader).
 */
export function ThreadTimeline({ messages: thread, openId, expanded }: ThreadTimelineProps) {
  const shown = useWorkspaceShown();
  const rows = thread.filter((message) => message.id !== openId);
  if (rows.length === 0 || !shown) return null;
  const earlier = Math.max(0, thread.findIndex((message) => message.id === openId));

  const mail = useMailStore.getState;
  const links = bodyLinkHandler((prefill) => mail().openCompose(prefill));
  return (
    <section className="thread-timeline" aria-label="Also in this conversation">
      <div className="thread-timeline-head">
        <Icon name="alignLeft" size={13} />
        {timelineHead(earlier, rows.length - earlier)}
      </div>
      <ol className="plain-list">
        {rows.map((message) => {
          const open = expanded.ids.includes(message.id);
          const sender = message.fromName || message.fromAddress || "Unknown sender";
          const text = rowText(message);
          return (
            <li key={message.id} className={open ? "is-open" : undefined}>
              <button type="button" className="thread-row" aria-expanded={open} onClick={() => expanded.toggle(message.id)}>
                <Icon name={open ? "chevronDown" : "chevronRight"} size={13} />
                <Avatar name={sender} size={24} />
                <span className="thread-row-from">{sender}</span>
                <span className="thread-row-snippet">{open ? "" : (text ?? "").slice(0, 120)}</span>
                <span className="muted small">{formatDateTime(message.sentAt)}</span>
              </button>
              {open && (
                <div className="thread-body">
                  {text ? (
                    <pre className="read-text" onClick={links}>
                      <LinkedText text={text} />
                    </pre>
                  ) : (
                    <p className="muted">
                      This message’s body is outside the stored window.{" "}
                      <button type="button" className="link-button" onClick={() => void mail().selectMessage(message.id)}>
                        Open it
                      </button>
                    </p>
                  )}
                  <div className="thread-row-actions">
                    <button type="button" className="link-button" onClick={() => mail().openCompose(replyPrefill(message))}>
                      Reply to this one
                    </button>
                    <button type="button" className="link-button" onClick={() => void mail().selectMessage(message.id)}>
                      Open as the message
                    </button>
                  </div>
                </div>
              )}
            </li>
          );
        })}
      </ol>
    </section>
  );
}
