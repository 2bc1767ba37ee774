import type { MouseEvent as ReactMouseEvent } from "react";
import type { Reference } from "../../core/contract/index.js";
import { formatDate } from "../../shell/dates.js";
import type { RowPlace } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { CodeChip, ReferenceAvatar, ReferenceCounts, ReferenceIssueChips, ReferenceStateChip } from "./ReferenceChips.js";
import { isDetected, mailboxLocalPart } from "./referenceLook.js";

export interface ReferenceItemProps {
  reference: Reference;
  onOpen: (referenceId: string) => void;
  /** A right-click at the pointer, or the actions button below its right edge. */
  onMenu: (at: { x: number; y: number }, reference: Reference) => void;
  /** Where the row stands in the list it is drawn in. */
  place?: RowPlace;
}

function itemHandlers({ reference, onOpen, onMenu }: ReferenceItemProps) {
  return {
    onContextMenu: (event: ReactMouseEvent) => {
      event.preventDefault();
      onMenu({ x: event.clientX, y: event.clientY }, reference);
    },
    hit: (
      <button type="button" className="card-hit" aria-label={`Open ${reference.title}`} title={reference.title} onClick={() => onOpen(reference.id)} />
    ),
    menuButton: (
      <button
        type="button"
        className="card-menu"
        aria-label="Actions"
        onClick={(event) => {
          const box = event.currentTarget.getBoundingClientRect();
          onMenu({ x: box.right - 4, y: box.bottom + 4 }, reference);
        }}
      >
        <Icon name="more" />
      </button>
    ),
  };
}

const mailboxChip = (reference: Reference) =>
  reference.primaryMailboxAddress ? <span className="chip chip-mailbox">{mailboxLocalPart(reference.primaryMailboxAddress)}</span> : null;

export function ReferenceCard(props: ReferenceItemProps) {
  const { reference } = props;
  const { onContextMenu, hit, menuButton } = itemHandlers(props);
  const codes = reference.externalIds;
  return (
    <article className="reference-card" onContextMenu={onContextMenu}>
      {hit}
      <div className="reference-card-top">
        <ReferenceAvatar reference={reference} size="card" />
        <div className="reference-card-title">
          <strong>{reference.title}</strong>
          <ReferenceStateChip state={reference.state} waiting={reference.waiting} />
        </div>
        {menuButton}
      </div>
      <ReferenceIssueChips reference={reference} />
      {(codes.length > 0 || reference.primaryMailboxAddress) && (
        <div className="reference-ids">
          {mailboxChip(reference)}
          {codes.slice(0, 3).map((code) => (
            <CodeChip key={code.id} code={code} />
          ))}
          {codes.length > 3 && <span className="chip chip-muted">+{codes.length - 3}</span>}
        </div>
      )}
      <ReferenceCounts reference={reference} />
      <div className="reference-foot muted">
        {isDetected(reference) && (
          <span className="chip chip-ai">
            <Icon name="sparkle" size={12} />
            detected
          </span>
        )}
        <span className="reference-foot-date">Last activity {formatDate(reference.lastActivityAt)}</span>
      </div>
    </article>
  );
}

export function ReferenceRow(props: ReferenceItemProps) {
  const { reference } = props;
  const { onContextMenu, hit, menuButton } = itemHandlers(props);
  return (
    <article className="reference-row" onContextMenu={onContextMenu} {...props.place}>
      {hit}
      <ReferenceAvatar reference={reference} size="row" />
      <div className="reference-row-main">
        <strong>
          {reference.code && <span className="ref-code">{reference.code}</span>}
          {reference.title}
        </strong>
        <div className="reference-ids">
          {reference.ownerName && <span className="chip chip-muted">{reference.ownerName}</span>}
          {reference.primaryCompanyName && <span className="chip chip-muted">{reference.primaryCompanyName}</span>}
          {mailboxChip(reference)}
          {reference.externalIds.slice(0, 2).map((code) => (
            <CodeChip key={code.id} code={code} />
          ))}
        </div>
        <ReferenceIssueChips reference={reference} />
      </div>
      <ReferenceCounts reference={reference} />
      <ReferenceStateChip state={reference.state} waiting={reference.waiting} />
      <span className="muted small reference-row-date">{formatDate(reference.lastActivityAt)}</span>
      {menuButton}
    </article>
  );
}
