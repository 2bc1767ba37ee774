import type { Colleague } from "../requests/colleagues.js";

export interface ChatStartFormProps {
  colleagues: Colleague[];
  ticked: string[];
  busy: boolean;
  onToggle: (membershipId: string, on: boolean) => void;
  onStart: () => void;
  onCancel: () => void;
}

/** Ticking the colleagues a new conversation is with. */
export function ChatStartForm({ colleagues, ticked, busy, onToggle, onStart, onCancel }: ChatStartFormProps) {
  return (
    <div className="chat-start">
      <strong>New conversation</strong>
      {colleagues.length === 0 ? (
        <p className="muted small">Nobody else is in this workspace yet.</p>
      ) : (
        <ul className="chat-start-people">
          {colleagues.map((colleague) => (
            <li key={colleague.membershipId}>
              <label>
                <input
                  type="checkbox"
                  checked={ticked.includes(colleague.membershipId)}
                  onChange={(event) => onToggle(colleague.membershipId, event.target.checked)}
                />
                {colleague.name}
              </label>
            </li>
          ))}
        </ul>
      )}
      <div className="row-actions">
        <button type="button" className="btn-primary small" disabled={busy || ticked.length === 0} onClick={onStart}>
          Start
        </button>
        <button type="button" className="link-button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </div>
  );
}
