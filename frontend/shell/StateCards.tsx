import type { ReactNode } from "react";
import { Icon } from "../styles/icons/Icon.js";
import type { IconName } from "../styles/icons/iconSet.js";

export type StateTone = "neutral" | "warn" | "info";

export interface StateCardProps {
  icon: IconName;
  title: string;
  body: string;
  action?: ReactNode;
  tone?: StateTone;
}

/** A centred card standing in for content: empty, offline, limit and error states. */
export function StateCard({ icon, title, body, action, tone = "neutral" }: StateCardProps) {
  return (
    <div className={`state-card state-${tone}`}>
      <div className="state-icon">
        <Icon name={icon} size={22} />
      </div>
      <h3>{title}</h3>
      <p>{body}</p>
      {action !== undefined && <div className="state-action">{action}</div>}
    </div>
  );
}

export function ErrorState({ message, onRetry }: { message: string; onRetry?: () => void }) {
  const retry = onRetry && (
    <button type="button" className="btn btn-secondary" onClick={onRetry}>
      Try again
    </button>
  );
  return <StateCard icon="alert" tone="warn" title="Something went wrong" body={message} action={retry} />;
}

/** The loading placeholder of a list. */
export function SkeletonList({ rows = 6 }: { rows?: number }) {
  return (
    <div className="skeleton-list" aria-busy="true" aria-live="polite">
      {Array.from({ length: rows }, (_, i) => (
        <div key={i} className="skeleton-row">
          <div className="skeleton-line w-60" />
          <div className="skeleton-line w-90" />
        </div>
      ))}
    </div>
  );
}

export function OfflineState() {
  return (
    <StateCard
      icon="cloudOff"
      tone="warn"
      title="You are offline"
      body="You are seeing the mail Zarim had already downloaded. New mail and sending resume when the connection comes back."
    />
  );
}

export function NoMailboxState({ canConnect, onConnect }: { canConnect: boolean; onConnect: () => void }) {
  if (!canConnect)
    return (
      <StateCard
        icon="mail"
        title="No mailboxes yet"
        body="Nobody has given you access to a mailbox yet. Ask your workspace owner and it will appear here."
      />
    );
  return (
    <StateCard
      icon="mail"
      title="Connect your first mailbox"
      body="Zarim works with Microsoft 365, Google Workspace and any IMAP mailbox. Nothing to migrate — connect it and your work is already there."
      action={
        <button type="button" className="btn btn-primary" onClick={onConnect}>
          <Icon name="plus" />
          Connect mailbox
        </button>
      }
    />
  );
}

export function NothingLinkedState() {
  return (
    <StateCard
      icon="folder"
      title="Nothing linked yet"
      body="As mail arrives that belongs to this work, Zarim links it here. You can also link a message by hand from the reading pane."
    />
  );
}

export function NoSearchResultsState({ query }: { query?: string }) {
  const body = query
    ? `No mail, work or files match "${query}" in what you can see. Try a shorter phrase or a different mailbox.`
    : "Type something to search across mail, work and files.";
  return <StateCard icon="search" title="Nothing matched" body={body} />;
}

export function AllowanceExhaustedCard({ onRequest, isOwner }: { onRequest: () => void; isOwner: boolean }) {
  const keepsWorking = "Email and everything you do by hand keep working.";
  return (
    <StateCard
      icon="sparkle"
      tone="warn"
      title="AI allowance used up for this period"
      body={
        isOwner
          ? `${keepsWorking} You can raise the cap in Settings → AI Usage.`
          : `${keepsWorking} You can ask your workspace owner for more.`
      }
      action={
        <button type="button" className="btn btn-secondary" onClick={onRequest}>
          {isOwner ? "Open AI usage" : "Request more allowance"}
        </button>
      }
    />
  );
}
