import type { CalendarEvent, CreateEventRequest, EventVisibility } from "../../core/contract/index.js";
import { dayKey, dayOfKey } from "./calendarDays.js";

// The meeting dialog's form: its start values, its reading of a loaded meeting and the body it sends.

export interface MeetingForm {
  title: string;
  /** Local date, year-month-day. */
  day: string;
  /** Local times, two-digit 24-hour "HH:MM". */
  start: string;
  end: string;
  allDay: boolean;
  location: string;
  notes: string;
  visibility: EventVisibility;
  /** In the order they were chosen. */
  attendeeIds: string[];
}

export function newMeetingForm(initialDate?: string): MeetingForm {
  return {
    title: "",
    day: initialDate ?? dayKey(new Date()),
    start: "09:00",
    end: "10:00",
    allDay: false,
    location: "",
    notes: "",
    visibility: "ATTENDEES",
    attendeeIds: [],
  };
}

const localTime = (moment: string) => {
  const date = new Date(moment);
  return `${String(date.getHours()).padStart(2, "0")}:${String(date.getMinutes()).padStart(2, "0")}`;
};

export function formOfMeeting(meeting: CalendarEvent): MeetingForm {
  return {
    title: meeting.title,
    day: dayKey(meeting.startsAt),
    start: localTime(meeting.startsAt),
    end: localTime(meeting.endsAt ?? meeting.startsAt),
    allDay: meeting.allDay,
    location: meeting.location ?? "",
    notes: meeting.description ?? "",
    visibility: meeting.visibility,
    attendeeIds: meeting.attendees.map((attendee) => attendee.membershipId),
  };
}

/** The day at a local time, as an ISO 8601 timestamp. */
function localMoment(day: string, time: string): string {
  const [hours = 0, minutes = 0] = time.split(":").map(Number);
  const midnight = dayOfKey(day);
  midnight.setHours(hours, minutes);
  return midnight.toISOString();
}

const orNull = (value: string) => value.trim() || null;

export type MeetingBody = Required<CreateEventRequest>;

/** The body to send, or the reason the form cannot be sent. */
export function meetingBody(form: MeetingForm): { body: MeetingBody } | { error: string } {
  const title = form.title.trim();
  if (!title) return { error: "Give the meeting a name" };
  if (!form.allDay && form.end < form.start) return { error: "It ends before it starts" };
  return {
    body: {
      title,
      description: orNull(form.notes),
      location: orNull(form.location),
      startsAt: localMoment(form.day, form.allDay ? "00:00" : form.start),
      endsAt: form.allDay ? null : localMoment(form.day, form.end),
      allDay: form.allDay,
      visibility: form.visibility,
      attendeeMembershipIds: form.attendeeIds,
    },
  };
}
