import type { AttendeeResponse, CalendarEvent } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { clockTime, longDay } from "./calendarDays.js";

const responseLabel = (response: AttendeeResponse) =>
  response === "ACCEPTED" ? "Yes" : response === "DECLINED" ? "No" : response === "TENTATIVE" ? "Maybe" : "No answer";

export const answerButtons: { response: Exclude<AttendeeResponse, "NEEDS_ACTION">; label: string }[] = [
  { response: "ACCEPTED", label: "Accept" },
  { response: "TENTATIVE", label: "Maybe" },
  { response: "DECLINED", label: "Decline" },
];

function whenText(meeting: CalendarEvent): string {
  const day = longDay(new Date(meeting.startsAt));
  if (meeting.allDay) return `${day}, all day`;
  return `${day}, ${clockTime(meeting.startsAt)}${meeting.endsAt ? ` – ${clockTime(meeting.endsAt)}` : ""}`;
}

export function MeetingSummary({ meeting, busy, answer }: {
  meeting: CalendarEvent;
  busy: boolean;
  answer(response: Exclude<AttendeeResponse, "NEEDS_ACTION">): void;
}) {
  return (
    <div className="event-summary">
      <p className="event-when">
        <Icon name="clock" size={14} />
        {whenText(meeting)}
      </p>
      {meeting.location && <p className="muted small">{meeting.location}</p>}
      {meeting.description && <p className="event-notes">{meeting.description}</p>}
      <div className="event-attendees">
        <p className="muted small">
          {meeting.organizerName || "Organiser"} booked it{meeting.visibility === "ORG" && " · on the company calendar"}
        </p>
        {meeting.attendees.length === 0 ? (
          <p className="muted small">Nobody else is invited.</p>
        ) : (
          <ul>
            {meeting.attendees.map((attendee) => (
              <li key={attendee.membershipId}>
                <span>{attendee.displayName || "A colleague"}</span>
                <span className={`pill answer-${attendee.response.toLowerCase()}`}>{responseLabel(attendee.response)}</span>
              </li>
            ))}
          </ul>
        )}
      </div>
      {meeting.myResponse !== null && meeting.status === "CONFIRMED" && (
        <div className="event-answer">
          {answerButtons.map(({ response, label }) => (
            <button
              key={response}
              type="button"
              className={`chip${meeting.myResponse === response ? " is-active" : ""}`}
              disabled={busy}
              onClick={() => answer(response)}
            >
              {label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
