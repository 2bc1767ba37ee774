import type { TeamOverview } from "../../core/contract/index.js";
import { Avatar } from "../../shell/Avatar.js";
import { TeamPanel } from "./TeamPanel.js";
import { activityPhrase, dueFlagClass, formatAge, formatShortDate, handoverStateLabel } from "./teamFormat.js";
import { requestStateLabel } from "../requests/requestRows.js";

export type TeamTab = "overview" | "requests" | "chat" | "handover" | "activity";

type Person = TeamOverview["people"][number];

const stats = (overview: TeamOverview) => [
  { value: overview.people.filter((person) => !person.away).length, label: "Here today", tone: "ok" },
  { value: overview.counts.away, label: "Away", tone: "warn" },
  { value: overview.counts.requestsForYou, label: "Requests for you", tone: "accent" },
  { value: overview.counts.requestsYouSent, label: "You are waiting on", tone: "muted" },
];

function PersonCard({ person }: { person: Person }) {
  return (
    <div className="person-card">
      <Avatar name={person.name} size={32} />
      <div className="person-text">
        <strong>{person.name}</strong>
        <span className={`person-state${person.away ? " is-away" : ""}`}>
          <span className="dot" aria-hidden="true" />
          {person.away ? `Away until ${formatShortDate(person.absenceTo)}` : person.role.toLowerCase()}
        </span>
        {person.title && <span className="muted small">{person.title}</span>}
        {person.away && person.delegateName && <span className="muted small">Covered by {person.delegateName}</span>}
        {person.coveringFor.length > 0 && <span className="pill on">Covering {person.coveringFor.join(", ")}</span>}
      </div>
    </div>
  );
}

function RequestsFeed({ requests }: { requests: TeamOverview["requests"] }) {
  if (requests.forYou.length === 0 && requests.fromYou.length === 0) return <p className="muted small">Nothing outstanding.</p>;
  return (
    <ul className="feed">
      {requests.forYou.map((request) => (
        <li key={request.id}>
          <div className="feed-main">
            <strong>{request.title}</strong>
            <span className="muted small">from {request.sender?.name ?? "—"}</span>
          </div>
          {request.dueAt && <span className={dueFlagClass(request.dueAt)}>{formatShortDate(request.dueAt)}</span>}
        </li>
      ))}
      {requests.fromYou.map((request) => (
        <li key={request.id} className="is-quiet">
          <div className="feed-main">
            <strong>{request.title}</strong>
            <span className="muted small">
              you asked {request.recipient?.name ?? "—"} · {requestStateLabel(request.state)}
            </span>
          </div>
        </li>
      ))}
    </ul>
  );
}

export function TeamOverviewTab({ overview, openTab }: { overview: TeamOverview | null; openTab(tab: TeamTab): void }) {
  if (!overview) return <p className="muted">Loading the team…</p>;
  return (
    <div className="team-grid">
      <div className="team-main">
        <div className="stat-strip">
          {stats(overview).map((stat) => (
            <div key={stat.label} className={`stat stat-${stat.tone}`}>
              <strong>{stat.value}</strong>
              <span className="muted small">{stat.label}</span>
            </div>
          ))}
        </div>
        <TeamPanel title="People" count={overview.people.length}>
          <div className="people-grid">
            {overview.people.map((person) => (
              <PersonCard key={person.membershipId} person={person} />
            ))}
          </div>
        </TeamPanel>
        <div className="team-two-up">
          <TeamPanel title="Recent conversations" action={{ label: "Go to chat", run: () => openTab("chat") }}>
            {overview.conversations.length === 0 ? (
              <p className="muted small">No conversations yet.</p>
            ) : (
              <ul className="feed">
                {overview.conversations.map((conversation) => (
                  <li key={conversation.id}>
                    <div className="feed-main">
                      <strong>{conversation.subject || conversation.participants.map((p) => p.name).join(", ")}</strong>
                      <span className="muted small">{conversation.preview || "No messages yet"}</span>
                    </div>
                    <span className="muted small">{formatAge(conversation.lastMessageAt)}</span>
                  </li>
                ))}
              </ul>
            )}
          </TeamPanel>
          <TeamPanel title="Requests" action={{ label: "Go to requests", run: () => openTab("requests") }}>
            <RequestsFeed requests={overview.requests} />
          </TeamPanel>
        </div>
        {overview.handovers.length > 0 && (
          <TeamPanel title="Coverage & handovers" action={{ label: "Open", run: () => openTab("handover") }}>
            <ul className="feed">
              {overview.handovers.map((handover) => (
                <li key={handover.id}>
                  <div className="feed-main">
                    <strong>
                      {handover.mine
                        ? `${handover.delegate.name || "Someone"} is covering you`
                        : `You are covering ${handover.absent.name || "someone"}`}
                    </strong>
                    <span className="muted small">
                      {`${formatShortDate(handover.absentFrom)} – ${formatShortDate(handover.absentTo)} · ${handover.acceptedCount}/${handover.itemCount} accepted`}
                    </span>
                  </div>
                  <span className={`pill${handover.state === "COMPLETE" ? " on" : ""}`}>{handoverStateLabel(handover.state)}</span>
                </li>
              ))}
            </ul>
          </TeamPanel>
        )}
      </div>
      <div className="team-side">
        <TeamPanel title="Who is away">
          {overview.away.length === 0 ? (
            <p className="muted small">Nobody has recorded time off. Absence is set from Cover & handover.</p>
          ) : (
            <ul className="feed">
              {overview.away.map((absence) => (
                <li key={`${absence.membershipId}:${absence.from}`}>
                  <div className="feed-main">
                    <strong>{absence.name}</strong>
                    <span className="muted small">
                      {formatShortDate(absence.from)} – {formatShortDate(absence.to)}
                    </span>
                  </div>
                  {absence.current && <span className="pill">now</span>}
                </li>
              ))}
            </ul>
          )}
        </TeamPanel>
        <TeamPanel title="What's happening">
          {overview.activity.length === 0 ? (
            <p className="muted small">Nothing recorded yet.</p>
          ) : (
            <ul className="feed">
              {overview.activity.map((entry, index) => (
                <li key={index}>
                  <div className="feed-main">
                    <span>
                      {entry.who && <strong>{entry.who} </strong>}
                      {activityPhrase(entry.action)}
                      {entry.reference && <span className="muted"> · {entry.reference}</span>}
                    </span>
                  </div>
                  <span className="muted small">{formatAge(entry.at)}</span>
                </li>
              ))}
            </ul>
          )}
        </TeamPanel>
      </div>
    </div>
  );
}
