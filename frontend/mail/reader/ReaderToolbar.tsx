import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { withTarget, type Command } from "../../shell/commands/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { archive, forward, nextMessage, previousMessage, reply, replyAll, toggleRead, toggleStar, trash } from "../commands/index.js";
import { MoveMenu } from "../list/index.js";

interface CommandButtonProps {
  command: Command;
  title: string;
  icon: IconName;
}

function ToolButton({ command, title, icon, on = false }: CommandButtonProps & { on?: boolean }) {
  return (
    <button
      type="button"
      className={`icon-button${on ? " is-on" : ""}`}
      title={title}
      aria-label={title}
      disabled={!command.enabled()}
      onClick={() => void command.run()}
    >
      <Icon name={icon} size={16} />
    </button>
  );
}

function ComposeButton({ command, title, icon }: CommandButtonProps) {
  return (
    <button type="button" className="btn btn-ghost" title={title} disabled={!command.enabled()} onClick={() => void command.run()}>
      <Icon name={icon} size={14} />
      {title}
    </button>
  );
}

/** Moves, files and marks the open message, and starts replies. */
export function ReaderToolbar({ message }: { message: MessageDetail }) {
  // The list row carries the flags as the toggles change them.
  const flags = useMailStore((state) => state.messages.find((row) => row.id === message.id)) ?? message;
  const on = (command: Command<MessageDetail>) => withTarget(command, message);
  // The answers wait for the message itself; drawn again once it has come or failed to.
  useMailStore((state) => state.detailLoading);
  useMailStore((state) => state.openFailure);
  return (
    <div className="read-toolbar">
      <div className="read-toolbar-left">
        <ToolButton command={previousMessage} title="Previous" icon="chevronLeft" />
        <ToolButton command={nextMessage} title="Next" icon="chevronRight" />
        <span className="toolbar-divider" />
        <ToolButton command={on(archive)} title="Archive" icon="archive" />
        <ToolButton command={on(trash)} title="Delete" icon="trash" />
        <MoveMenu emailIds={[message.id]} compact />
        <ToolButton
          command={on(toggleRead)}
          title={flags.isRead ? "Mark unread" : "Mark read"}
          icon={flags.isRead ? "eyeOff" : "eye"}
        />
        <ToolButton command={on(toggleStar)} title="Star" icon="star" on={flags.isStarred} />
      </div>
      <div className="read-toolbar-right">
        <ComposeButton command={on(reply)} title="Reply" icon="reply" />
        <ComposeButton command={on(replyAll)} title="Reply all" icon="replyAll" />
        <ComposeButton command={on(forward)} title="Forward" icon="forward" />
      </div>
    </div>
  );
}
