import { memo, type KeyboardEvent, type MouseEvent } from "react";
import type { MessageSummary } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { openMessageWindow } from "../../core/windows/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { formatListTime } from "../../shell/dates.js";
import { ROW_INDEX } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";

export interface MessageRowProps {
  message: MessageSummary;
  /** The row is the open message. */
  selected: boolean;
  /** The row's tick box is ticked. */
  ticked: boolean;
  /** Rows of several mailboxes are shown: name each row's mailbox. */
  unified: boolean;
  onMenu: (event: MouseEvent, message: MessageSummary) => void;
  /** Place of the row in the list, from 0. */
  index: number;
  /** Rows in the list, or -1 while older pages are still to come. */
  setSize: number;
}

export const senderOf = (message: MessageSummary): string =>
  message.fromName || message.fromAddress || "Unknown sender";

const mail = () => useMailStore.getState();

function Chips({ message, unified }: Pick<MessageRowProps, "message" | "unified">) {
  const any =
    message.referenceTitle || message.openTodoCount > 0 || message.tags.length > 0 || message.replyingNow || message.assignedTo || unified;
  if (!any) return null;
  return (
    <div className="message-chips">
      {message.referenceTitle && (
        <span className="chip chip-reference">
          <Icon name="hash" size={12} />
          {message.referenceTitle}
        </span>
      )}
      {message.openTodoCount > 0 && (
        <span className="chip chip-todo">
          <Icon name="checkSquare" size={12} />
          {message.openTodoCount} open
        </span>
      )}
      {message.tags.map((tag) => (
        <span key={tag.id} className={`chip tone-${tag.color}`}>
          {tag.name}
        </span>
      ))}
      {message.replyingNow ? (
        <span className="chip chip-warn">
          <Icon name="pen" size={12} />
          {message.replyingNow} is replying
        </span>
      ) : (
        message.assignedTo && (
          <span className="chip chip-assigned">
            <Icon name="userCheck" size={12} />
            {message.assignedTo}
          </span>
        )
      )}
      {unified && <span className="chip chip-mailbox">{message.mailboxAddress}</span>}
    </div>
  );
}

/** One message of the list; its handlers act on the store as it is at the time of the event. */
export const MessageRow = memo(function MessageRow({ message, selected, ticked, unified, onMenu, index, setSize }: MessageRowProps) {
  const id = message.id;
  const sender = senderOf(message);
  const classes = ["message-row", message.isRead ? "is-read" : "is-unread"];
  if (selected) classes.push("is-selected");
  if (ticked) classes.push("is-ticked");

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    void mail().selectMessage(id);
  };
  // The two clicks have opened the message in the reader already; without a window it stays there.
  const onDoubleClick = async () => {
    if (!(await openMessageWindow(id, message.subject))) await mail().selectMessage(id);
  };
  const stop = (event: MouseEvent) => event.stopPropagation();

  return (
    <li
      className={classes.join(" ")}
      tabIndex={0}
      {...{ [ROW_INDEX]: index }}
      aria-posinset={index + 1}
      aria-setsize={setSize}
      aria-current={selected || undefined}
      onClick={() => void mail().selectMessage(id)}
      onKeyDown={onKeyDown}
      onMouseEnter={() => void mail().prefetchMessage(id)}
      onDoubleClick={() => void onDoubleClick()}
      onContextMenu={(event) => onMenu(event, message)}
    >
      <label className="row-select" onClick={stop} onDoubleClick={stop}>
        <input type="checkbox" aria-label={`Select ${sender}`} checked={ticked} onChange={() => mail().toggleSelected(id)} />
      </label>
      <button
        type="button"
        className="read-rail"
        title={message.isRead ? "Mark as unread" : "Mark as read"}
        aria-label={`Mark ${sender} ${message.isRead ? "unread" : "read"}`}
        onClick={(event) => {
          stop(event);
          mail().toggleRead(id);
        }}
        onDoubleClick={stop}
      >
        <span className="read-dot" />
      </button>
      <Avatar name={sender} size={30} />
      <div className="message-main">
        <div className="message-line">
          <span className="message-from" dir="auto">
            {sender}
          </span>
          <span className="message-date">{formatListTime(message.sentAt)}</span>
        </div>
        <div className="message-line">
          <span className="message-subject" dir="auto">
            {message.subject || "(no subject)"}
          </span>
          {message.hasAttachments && <Icon name="paperclip" size={13} className="message-flagicon" />}
        </div>
        <div className="message-snippet">{message.snippet}</div>
        <Chips message={message} unified={unified} />
      </div>
      <button
        type="button"
        className={message.isStarred ? "star-button is-on" : "star-button"}
        aria-label={message.isStarred ? "Unstar" : "Star"}
        aria-pressed={message.isStarred}
        onClick={(event) => {
          stop(event);
          mail().toggleStar(id);
        }}
        onDoubleClick={stop}
      >
        <Icon name="star" size={15} fill={message.isStarred ? "currentColor" : "none"} />
      </button>
    </li>
  );
});
