import type { HealthReason, Reference, ReferenceState } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { codeText, referenceIcon, referenceTone, stateChipClass } from "./referenceLook.js";

// The small pieces that cards, rows and the detail's head share.

export function ReferenceStateChip({ state, waiting }: { state: ReferenceState; waiting: boolean }) {
  if (state === "ACTIVE" && waiting)
    return (
      <span className="chip chip-warn">
        <Icon name="clock" size={10} />
        waiting
      </span>
    );
  return <span className={`chip ${stateChipClass[state]}`}>{state.toLowerCase()}</span>;
}

/** The first `limit` health reasons as chips; a danger reason reads as overdue. */
export function HealthChips({ reasons, limit }: { reasons: readonly HealthReason[]; limit: number }) {
  if (reasons.length === 0) return null;
  return (
    <div className="issue-chips">
      {reasons.slice(0, limit).map((reason) => (
        <span key={reason.key} className={`status-chip${reason.tone === "danger" ? " is-overdue" : ""}`}>
          {reason.label}
        </span>
      ))}
    </div>
  );
}

export function ReferenceIssueChips({ reference }: { reference: Pick<Reference, "health"> }) {
  return <HealthChips reasons={reference.health?.reasons ?? []} limit={4} />;
}

export function ReferenceCounts({ reference }: { reference: Reference }) {
  return (
    <div className="reference-stats">
      <span className={reference.openTodoCount > 0 ? "is-live" : undefined}>
        <Icon name="checkSquare" size={12} />
        {reference.openTodoCount} open
      </span>
      {reference.waitingTodoCount > 0 && (
        <span className="is-waiting">
          <Icon name="clock" size={12} />
          {reference.waitingTodoCount} waiting
        </span>
      )}
      <span>
        <Icon name="mail" size={12} />
        {reference.messageCount}
      </span>
      {reference.fileCount > 0 && (
        <span>
          <Icon name="paperclip" size={12} />
          {reference.fileCount}
        </span>
      )}
    </div>
  );
}

const avatarSizes = { card: ["", 17], row: [" is-sm", 15], detail: [" is-lg", 20] } as const;

export function ReferenceAvatar({ reference, size }: { reference: Pick<Reference, "id" | "title">; size: keyof typeof avatarSizes }) {
  const [extra, iconSize] = avatarSizes[size];
  return (
    <span className={`ref-avatar${extra} tone-${referenceTone(reference.id)}`} aria-hidden="true">
      <Icon name={referenceIcon(reference.title)} size={iconSize} />
    </span>
  );
}

export function CodeChip({ code, suspect }: { code: { label: string; value: string }; suspect?: string }) {
  return (
    <span className={`chip chip-code${suspect ? " is-suspect" : ""}`} title={suspect}>
      {codeText(code)}
    </span>
  );
}
