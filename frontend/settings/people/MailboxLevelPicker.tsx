import type { MailboxAccessLevel } from "../../core/contract/index.js";
import { MAILBOX_LEVELS } from "./mailboxLevels.js";

/** The four buttons that set one member's level for one mailbox; choosing the current level sends it again. */
export function MailboxLevelPicker(props: { value: MailboxAccessLevel; disabled?: boolean; onChange: (level: MailboxAccessLevel) => void }) {
  return (
    <div className="set-levels" role="group" aria-label="Mailbox access level">
      {MAILBOX_LEVELS.map(({ level, label, tone }) => (
        <button
          key={level}
          type="button"
          className={level === props.value ? `set-level is-active tone-${tone}` : "set-level"}
          aria-pressed={level === props.value}
          disabled={props.disabled}
          onClick={() => props.onChange(level)}
        >
          {label}
        </button>
      ))}
    </div>
  );
}
