import { useEffect, useState, type ReactNode } from "react";
import type { Reference, Suggestion, Todo } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import type { MailView } from "../../core/windows/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { formatRelativeDay } from "../../shell/dates.js";
import { goToPeople, openReference } from "../../shell/nav.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { suggestionSummary } from "../suggestions/suggestionText.js";
import { dayLine, firstName, greeting, suggestionLabel } from "./homeText.js";

const LIST_ROWS = 5;

const go = (view: MailView) => () => useNavigationStore.getState().setView(view);

interface HomeLinkProps {
  icon: IconName;
  label: string;
  badge?: number;
  onClick: () => void;
}

function HomeLink({ icon, label, badge = 0, onClick }: HomeLinkProps) {
  return (
    <button type="button" className="home-link" onClick={onClick}>
      <Icon name={icon} size={16} />
      {label}
      {badge > 0 && <span className="home-link-badge">{badge}</span>}
    </button>
  );
}

interface StatCardProps {
  tone: "green" | "orange" | "purple" | "blue";
  icon: IconName;
  label: string;
  /** Null until the figure has arrived. */
  value: number | null;
  onClick: () => void;
}

function StatCard({ tone, icon, label, value, onClick }: StatCardProps) {
  return (
    <button type="button" className={`stat-card tone-${tone}`} onClick={onClick} aria-busy={value === null}>
      <span className="stat-icon">
        <Icon name={icon} size={17} />
      </span>
      <span className="stat-value">{value ?? "…"}</span>
      <span className="stat-label">{label}</span>
    </button>
  );
}

interface HomeCardProps {
  icon: IconName;
  title: string;
  link: string;
  onLink: () => void;
  /** Whether its content is still on its way: the card shows a skeleton, never its empty text. */
  loading: boolean;
  children: ReactNode;
}

function HomeCard({ icon, title, link, onLink, loading, children }: HomeCardProps) {
  return (
    <section className="home-card">
      <header>
        <h2>
          <Icon name={icon} size={15} />
          {title}
        </h2>
        <button type="button" className="link-button" onClick={onLink}>
          {link}
        </button>
      </header>
      {loading ? <SkeletonList rows={3} /> : children}
    </section>
  );
}

function WaitingCard({ waiting }: { waiting: Todo[] | null }) {
  return (
    <HomeCard icon="clock" title="Waiting on someone else" link="See all" onLink={go("work")} loading={waiting === null}>
      {!waiting?.length ? (
        <p className="muted">
          Nothing is parked with a supplier or client. When you act and then wait, mark the task Waiting so it stops looking like something you forgot.
        </p>
      ) : (
        <ul className="plain-list">
          {waiting.slice(0, LIST_ROWS).map((todo) => (
            <li key={todo.id}>
              <strong>{todo.title}</strong>
              <span className="muted">
                {`waiting on ${todo.waitingOn?.toLowerCase() ?? ""}${todo.followUpAt ? ` · chase ${formatRelativeDay(todo.followUpAt)}` : ""}`}
              </span>
            </li>
          ))}
        </ul>
      )}
    </HomeCard>
  );
}

function DecisionsCard({ suggestions, loading }: { suggestions: Suggestion[]; loading: boolean }) {
  return (
    <HomeCard icon="sparkle" title="Waiting for your decision" link="Review" onLink={go("suggestions")} loading={loading}>
      {suggestions.length === 0 ? (
        <p className="muted">Zarim has nothing to propose right now. It stays quiet unless it is confident — silence is better than noise.</p>
      ) : (
        <ul className="plain-list">
          {suggestions.slice(0, LIST_ROWS).map((suggestion) => {
            // What it proposes, in the words Review gives it.
            const title = suggestionSummary(suggestion);
            return (
              <li key={suggestion.id}>
                <button type="button" className="link-button" onClick={go("suggestions")}>
                  {suggestionLabel(suggestion.kind)}
                </button>
                {title !== "" && <span className="muted">{title}</span>}
              </li>
            );
          })}
        </ul>
      )}
    </HomeCard>
  );
}

function RecentWorkCard({ references, loading }: { references: Reference[]; loading: boolean }) {
  return (
    <HomeCard icon="hash" title="Recent work" link={`All ${liveTermLabel("reference", { plural: true }).toLowerCase()}`} onLink={go("references")} loading={loading}>
      {references.length === 0 ? (
        <p className="muted">
          Connect a mailbox and Zarim proposes the units of work already in it — bookings, orders, claims — without you typing anything.
        </p>
      ) : (
        <ul className="plain-list">
          {references.slice(0, LIST_ROWS).map((reference) => (
            <li key={reference.id}>
              <button type="button" className="link-button" onClick={() => void openReference(reference.id)}>
                {reference.title}
              </button>
              <span className="muted">{`${reference.openTodoCount} open${reference.waiting ? " · waiting" : ""}`}</span>
            </li>
          ))}
        </ul>
      )}
    </HomeCard>
  );
}

/** The mail workspace's first screen: the day at a glance and the ways elsewhere. */
export function HomeView() {
  const buckets = useWorkStore((state) => state.buckets);
  const references = useWorkStore((state) => state.references);
  const suggestions = useWorkStore((state) => state.suggestions);
  const mailboxes = useMailStore((state) => state.mailboxes);
  const mailboxesLoaded = useMailStore((state) => state.mailboxesLoaded);
  const user = useSessionStore((state) => state.bootstrap?.user);
  const referencesTerm = liveTermLabel("reference", { plural: true });
  // The store's lists start empty; what is held counts once the visit's first load has answered.
  const [arrived, setArrived] = useState({ references: false, suggestions: false });

  useEffect(() => {
    let shown = true;
    const arrive = (list: keyof typeof arrived) => () => {
      if (shown) setArrived((now) => ({ ...now, [list]: true }));
    };
    const work = useWorkStore.getState();
    void work.loadMyWork();
    void work.loadReferences({}).then(arrive("references"));
    void work.loadSuggestions().then(arrive("suggestions"));
    return () => {
      shown = false;
    };
  }, []);

  const referencesLoading = !arrived.references && references.length === 0;
  const suggestionsLoading = !arrived.suggestions && suggestions.length === 0;
  const overdue = buckets?.overdue.length ?? 0;
  const today = buckets?.today.length ?? 0;
  const name = firstName(user);

  return (
    <div className="home-view">
      <div className="home-head">
        <div>
          <h1>{name ? `${greeting()}, ${name}` : greeting()}</h1>
          <p className="muted">{dayLine(overdue, today)}</p>
        </div>
        <nav className="home-links" aria-label="Elsewhere in Zarim">
          <HomeLink icon="checkSquare" label="My work" badge={today + overdue} onClick={go("work")} />
          <HomeLink icon="calendar" label="Calendar" onClick={go("calendar")} />
          <HomeLink icon="sparkle" label="Review" badge={suggestions.length} onClick={go("suggestions")} />
          <HomeLink icon="hash" label={referencesTerm} onClick={go("references")} />
          <HomeLink icon="userCheck" label="Contacts" onClick={goToPeople} />
          <HomeLink icon="file" label="Documents" onClick={go("documents")} />
          <HomeLink icon="receipt" label="Money" onClick={go("payments")} />
          <HomeLink icon="users" label="Team" onClick={go("team")} />
        </nav>
      </div>
      <div className="stat-grid">
        <StatCard tone="green" icon="checkSquare" label="Due today" value={buckets ? today : null} onClick={go("work")} />
        <StatCard tone="orange" icon="clock" label="Overdue" value={buckets ? overdue : null} onClick={go("work")} />
        <StatCard tone="purple" icon="hash" label={referencesTerm} value={referencesLoading ? null : references.length} onClick={go("references")} />
        <StatCard
          tone="blue"
          icon="mail"
          label="Mailboxes"
          value={mailboxesLoaded ? mailboxes.length : null}
          onClick={() => void useMailStore.getState().selectAllInboxes()}
        />
      </div>
      <div className="home-grid">
        <WaitingCard waiting={buckets?.waiting ?? null} />
        <DecisionsCard suggestions={suggestions} loading={suggestionsLoading} />
        <RecentWorkCard references={references} loading={referencesLoading} />
      </div>
      {mailboxesLoaded && mailboxes.length === 0 && (
        <div className="home-banner">
          <div>
            <strong>Connect your first mailbox</strong>
            <p className="muted">Nothing to migrate. Connect it and the outstanding work already in it shows up.</p>
          </div>
          <button type="button" className="btn-primary" onClick={() => useMailStore.getState().openConnectDialog(true)}>
            <Icon name="plus" size={14} />
            Connect mailbox
          </button>
        </div>
      )}
    </div>
  );
}
