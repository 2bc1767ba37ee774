import type { ReferenceMatches } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";

type Match = ReferenceMatches["matches"][number];

/** Existing work the message may belong to: the first two offered matches. */
export function MatchCard({ matches, busy, onLink }: { matches: Match[]; busy: boolean; onLink: (match: Match) => void }) {
  return (
    <div className="detect-card">
      <div className="detect-head">
        <Icon name="hash" size={14} />
        This may belong to existing work
      </div>
      {matches.slice(0, 2).map((match) => (
        <div key={match.referenceId} className="detect-row">
          <div>
            <strong>{match.title}</strong>
            <ul className="evidence-list">
              {match.evidence.map((item, i) => (
                <li key={i}>{item.detail}</li>
              ))}
            </ul>
          </div>
          <button type="button" className="btn btn-secondary" disabled={busy} onClick={() => onLink(match)}>
            <Icon name="link" size={13} />
            Link
          </button>
        </div>
      ))}
    </div>
  );
}

export function LinkedCard({ title, onUnlink }: { title: string | null; onUnlink: () => void }) {
  return (
    <div className="detect-card detect-linked">
      <div className="detect-head">
        <Icon name="link" size={14} />
        Linked to {title}
      </div>
      <button type="button" className="btn btn-ghost" onClick={onUnlink}>
        <Icon name="unlink" size={13} />
        Not this work
      </button>
    </div>
  );
}

export function RemoteNotice({ count, onShowOnce, onAllow }: { count: number; onShowOnce: () => void; onAllow: () => void }) {
  return (
    <div className="notice-bar" role="note">
      <Icon name="eyeOff" size={14} />
      <span>
        {count} remote image{count === 1 ? "" : "s"} blocked to stop this sender knowing you opened it.
      </span>
      <button type="button" className="link-button" onClick={onShowOnce}>
        Show once
      </button>
      <button type="button" className="link-button" onClick={onAllow}>
        Always allow this sender
      </button>
    </div>
  );
}
