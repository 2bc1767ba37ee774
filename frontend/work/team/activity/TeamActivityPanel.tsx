import { useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import type { ActivityRange, ActivitySettings, PersonActivity, TeamInsight } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { Avatar } from "../../../shell/Avatar.js";
import { useRead } from "../../../shell/useRead.js";
import { SettingsBadge } from "../../../styles/settings/SettingsKit.js";
import { activityRanges, completion, formatActiveTime, insightLabel, insightTone } from "./activityFormat.js";
import { FailureLine } from "../../../shell/FailureLine.js";

interface Shown {
  settings: ActivitySettings | null;
  people: PersonActivity[];
  insights: TeamInsight[];
}

const nothingShown: Shown = { settings: null, people: [], insights: [] };

async function readActivity(api: ApiClient, range: ActivityRange): Promise<Shown> {
  const [settings, metrics, insights] = await Promise.all([
    api.activitySettings(),
    api.activityMetrics(range),
    api.activityInsights().catch((): TeamInsight[] => []),
  ]);
  return { settings, people: metrics.people, insights };
}

const joined = (parts: (string | false)[]) => parts.filter(Boolean).join(" · ");

function PersonRow({ person, telemetry }: { person: PersonActivity; telemetry: boolean }) {
  return (
    <li className="set-person">
      <Avatar name={person.displayName} size={36} />
      <div className="set-person-main">
        <div className="set-person-name">
          <strong>{person.displayName}</strong> <span className="muted small">{person.role.toLowerCase()}</span>
          {person.todosOverdue > 0 && <SettingsBadge tone="bad">{person.todosOverdue} overdue</SettingsBadge>}
        </div>
        <div className="set-person-meta muted small">
          {joined([
            `${person.todosCompleted}/${person.todosAssigned} tasks done (${completion(person)}%)`,
            `${person.todosInProgress} open`,
            `${person.todosWaiting} waiting`,
          ])}
        </div>
        <div className="set-person-meta muted small">
          {joined([
            `${person.referencesCompleted}/${person.referencesWorked} references`,
            `${person.emailsHandled} mail handled`,
            `${person.repliesSent} replies, ${person.newEmailsSent} new`,
            `${person.aiActions} AI actions`,
            telemetry && person.session !== undefined && `${formatActiveTime(person.session.activeMs)} active`,
          ])}
        </div>
      </div>
    </li>
  );
}

export function TeamActivityPanel() {
  // Every press reads again, the range already shown included.
  const [request, setRequest] = useState<{ range: ActivityRange }>({ range: "week" });
  const read = useRead((api) => readActivity(api, request.range), [request]);
  const shown = read.data ?? nothingShown;
  const { loading } = read;
  const error = read.failed ? errorText(read.error, "Could not load Team Activity") : null;
  const telemetry = shown.settings?.sessionTelemetryEnabled ?? false;

  return (
    <section className="team-activity">
      <header className="team-activity-head">
        <h2>Team activity</h2>
        <p className="muted small">Work progression and workload by person. Never keystrokes, screenshots or other applications.</p>
        <div className="set-segment">
          {activityRanges.map(({ range, label }) => (
            <button
              key={range}
              type="button"
              className={range === request.range ? "is-active" : undefined}
              onClick={() => setRequest({ range })}
            >
              {label}
            </button>
          ))}
        </div>
      </header>
      <FailureLine text={error} />
      {loading ? (
        <p className="muted">Loading…</p>
      ) : shown.people.length === 0 ? (
        <p className="muted">Nothing recorded in this period.</p>
      ) : (
        <ul className="set-people">
          {shown.people.map((person) => (
            <PersonRow key={person.membershipId} person={person} telemetry={telemetry} />
          ))}
        </ul>
      )}
      {shown.insights.length > 0 && (
        <>
          <h3>Team insights</h3>
          <p className="muted small">
            Derived from the structured activity above, never from the content of anyone’s mail. These describe workload, not people.
          </p>
          <ul className="insight-list">
            {shown.insights.map((insight) => (
              <li key={insight.id}>
                <span className={`chip chip-${insightTone(insight.category)}`}>{insightLabel(insight.category)}</span>
                <strong>{insight.headline}</strong>
                {insight.detail && <span className="muted small">{insight.detail}</span>}
              </li>
            ))}
          </ul>
        </>
      )}
    </section>
  );
}
