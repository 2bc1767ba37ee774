import { CreateEventRequest, inputLimits, type EventVisibility, type Member } from "../../core/contract/index.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import type { MeetingForm } from "./meetingForm.js";

const fields = CreateEventRequest.shape;
const limits = { title: inputLimits(fields.title), location: inputLimits(fields.location), description: inputLimits(fields.description) };

const visibilities: { value: EventVisibility; label: string }[] = [
  { value: "ATTENDEES", label: "Just the people in it" },
  { value: "ORG", label: "Company calendar" },
];

const visibilityNote: Record<EventVisibility, string> = {
  ORG: "Everyone in the workspace can see it.",
  ATTENDEES: "Only the organiser and the people invited can see it.",
};

export function MeetingFields({ form, colleagues, change }: {
  form: MeetingForm;
  colleagues: readonly Member[];
  change(patch: Partial<MeetingForm>): void;
}) {
  const toggle = (membershipId: string) =>
    change({
      attendeeIds: form.attendeeIds.includes(membershipId)
        ? form.attendeeIds.filter((id) => id !== membershipId)
        : [...form.attendeeIds, membershipId],
    });
  return (
    <div className="event-form">
      <label className="event-field">
        <span>Name</span>
        <input autoFocus value={form.title} placeholder="Weekly review" {...limits.title} onChange={(e) => change({ title: e.target.value })} />
      </label>
      <LengthCounter value={form.title} max={limits.title.maxLength} />
      <div className="event-fields">
        <label className="event-field">
          <span>Day</span>
          <input type="date" value={form.day} onChange={(e) => change({ day: e.target.value })} />
        </label>
        {!form.allDay && (
          <>
            <label className="event-field">
              <span>From</span>
              <input type="time" value={form.start} onChange={(e) => change({ start: e.target.value })} />
            </label>
            <label className="event-field">
              <span>To</span>
              <input type="time" value={form.end} onChange={(e) => change({ end: e.target.value })} />
            </label>
          </>
        )}
        <label className="event-check">
          <input type="checkbox" checked={form.allDay} onChange={(e) => change({ allDay: e.target.checked })} />
          All day
        </label>
      </div>
      <div className="event-fields">
        <label className="event-field">
          <span>Where</span>
          <input value={form.location} placeholder="Room, or a link" {...limits.location} onChange={(e) => change({ location: e.target.value })} />
        </label>
        <label className="event-field event-wide">
          <span>Notes</span>
          <input value={form.notes} {...limits.description} onChange={(e) => change({ notes: e.target.value })} />
        </label>
      </div>
      <LengthCounter value={form.location} max={limits.location.maxLength} />
      <LengthCounter value={form.notes} max={limits.description.maxLength} />
      <fieldset className="event-people">
        <legend>Who is in it</legend>
        <div className="event-people-list">
          {colleagues.map((colleague) => (
            <button
              key={colleague.membershipId}
              type="button"
              className={`chip${form.attendeeIds.includes(colleague.membershipId) ? " is-active" : ""}`}
              onClick={() => toggle(colleague.membershipId)}
            >
              {colleague.displayName || colleague.username}
            </button>
          ))}
        </div>
      </fieldset>
      <div className="event-visibility">
        {visibilities.map(({ value, label }) => (
          <button
            key={value}
            type="button"
            className={`chip${form.visibility === value ? " is-active" : ""}`}
            onClick={() => change({ visibility: value })}
          >
            {label}
          </button>
        ))}
        <span className="muted small">{visibilityNote[form.visibility]}</span>
      </div>
    </div>
  );
}
