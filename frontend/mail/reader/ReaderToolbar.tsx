import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { MoveMenu } from "../list/index.js";
import { forwardPrefill, replyAllPrefill, replyPrefill } from "./messageParts.js";

function ToolButton({ title, icon, on = false, onClick }: { title: string; icon: IconName; on?: boolean; onClick: () => void }) {
  return (
    <button type="button" className={`icon-button${on ? " is-on" : ""}`} title={title} aria-label={title} onClick={onClick}>
      <Icon name={icon} size={16} />
    </button>
  );
}

function ComposeButton({ label, icon, onClick }: { label: string; icon: IconName; onClick: () => void }) {
  return (
    <button type="button" className="btn btn-ghost" title={label} onClick={onClick}>
      <Icon name={icon} size={14} />
      {label}
    </button>
  );
}

/** Moves, files and marks the open message, and starts replies. */
export function ReaderToolbar({ message }: { message: MessageDetail }) {
  const mail = useMailStore.getState;
  // The list row carries the flags as the toggles change them.
  const flags = useMailStore((state) => state.messages.find((row) => row.id === message.id)) ?? message;
  return (
    <div className="read-toolbar">
      <div className="read-toolbar-left">
        <ToolButton title="Previous" icon="chevronLeft" onClick={() => void mail().selectNext(-1)} />
        <ToolButton title="Next" icon="chevronRight" onClick={() => void mail().selectNext(1)} />
        <span className="toolbar-divider" />
        <ToolButton title="Archive" icon="archive" onClick={() => void mail().archive(message.id)} />
        <ToolButton title="Delete" icon="trash" onClick={() => void mail().trash(message.id)} />
        <MoveMenu emailIds={[message.id]} compact />
        <ToolButton
          title={flags.isRead ? "Mark unread" : "Mark read"}
          icon={flags.isRead ? "eyeOff" : "eye"}
          onClick={() => mail().toggleRead(message.id)}
        />
        <ToolButton title="Star" icon="star" on={flags.isStarred} onClick={() => mail().toggleStar(message.id)} />
      </div>
      <div className="read-toolbar-right">
        <ComposeButton label="Reply" icon="reply" onClick={() => mail().openCompose(replyPrefill(message))} />
        <ComposeButton label="Reply all" icon="replyAll" onClick={() => mail().openCompose(replyAllPrefill(message))} />
        <ComposeButton label="Forward" icon="forward" onClick={() => mail().openCompose(forwardPrefill(message))} />
      </div>
    </div>
  );
}
